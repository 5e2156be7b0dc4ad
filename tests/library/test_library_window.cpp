// SPDX-License-Identifier: GPL-3.0-or-later
// The library window on the scripted browser: load, poll and hand-over
// rules, search, close button.
#include "LibraryTestSupport.h"
#include "core/Twips.h"
#include "library/LibraryUrls.h"
#include "library/SearchBox.h"
#include "platform/picture/PictureElement.h"
#include "skin/SecondaryFrame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace vireon {
namespace {

// The start page that the default FakeLibrary opens. Its port is part of the origin, so the pages
// and songs below carry :8080 as well.
const QUrl kSite(QStringLiteral("http://music.example:8080/vireon/search.html"));

// Bodies passed in write the separator as &lt;&gt;, so that it is the text "<>" in the parsed page
// and not a tag.
QString Page(const QString &body) {
    return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
}

// Nothing is placed, docked or loaded by building the window; all of that comes with opening it.
TEST(LibraryWindow, LoadPlacesTheWindowDockedAndOpensTheStartPage) {
    FakeLibrary lib;
    EXPECT_FALSE(lib.net.isLoaded());
    EXPECT_FALSE(lib.state.docked(Docking::Library));
    FakeWebBrowser &browser = lib.open();
    EXPECT_TRUE(lib.state.docked(Docking::Library));
    // At 15 twips to a pixel, 20 twips are 1.33 pixels, which gives the 1 here.
    EXPECT_EQ(lib.net.pos(), QPoint(100 + 300, 200 + 1)); // 20 twips below the top
    EXPECT_EQ(browser.navigations(), QList<QUrl>{kSite});
    EXPECT_TRUE(lib.net.pollTimer().isActive());
    EXPECT_EQ(lib.net.pollTimer().interval(), 3000);
    // The browser fills the frame: (105, 375) to 105 twips from the right, 300 from the bottom.
    EXPECT_EQ(browser.view()->geometry(), TwipsRect(105, 375, 8790, 6825));
    // The numbers above add up to the frame: 105 + 8790 + 105 = 9000 wide and 375 + 6825 + 300 =
    // 7500 high.
    EXPECT_EQ(lib.net.size(), TwipsRect(0, 0, 9000, 7500).size());
}

TEST(LibraryWindow, DraggedByItsTitleBarWithTheBrowserInItAndSnappedBack) {
    FakeLibrary lib;
    FakeWebBrowser &browser = lib.open();
    const QPoint docked = lib.net.pos();
    PictureElement *bar = lib.net.frame().pieces(1);
    const QPoint p = bar->rect().center();
    // Positions are relative to the bar and start from its centre, so "by" is the distance the
    // window is expected to travel.
    auto drag = [&](QPoint by) {
        QTest::mousePress(bar, Qt::LeftButton, {}, p);
        QTest::mouseMove(bar, p + by);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, p + by);
    };
    // 200 and 100 pixels are far beyond the 20 within which the window snaps, so it comes off its
    // dock.
    drag({200, 100});
    EXPECT_EQ(lib.net.pos(), docked + QPoint(200, 100));
    EXPECT_FALSE(lib.state.docked(Docking::Library));
    EXPECT_EQ(browser.view()->geometry(), TwipsRect(105, 375, 8790, 6825)); // it moves with its window
    EXPECT_TRUE(browser.view()->isVisible());
    // Released within 300 twips (20 px) of the spot: snapped on.
    drag({-195, -95});
    // The second drag ends 200 - 195 = 5 and 100 - 95 = 5 pixels from the spot, and the snap
    // covers the rest.
    EXPECT_EQ(lib.net.pos(), docked);
    EXPECT_TRUE(lib.state.docked(Docking::Library));
}

TEST(LibraryWindow, PollTakesOneSongPerTickFromACompleteLibraryPage) {
    FakeLibrary lib;
    FakeWebBrowser &browser = lib.open();

    // Still loading: never polled, whatever the page holds.
    lib.tick();
    EXPECT_EQ(browser.takeCalls(), 0);

    // Three hand-overs among ordinary text. Only "a" ends in exactly "true"; "b" has "True", and
    // "c" has "1" plus a field too many, which does no harm. The address of "c" is on another
    // host: the page has to be the library's, the song need not be.
    browser.finishLoad(Page(QStringLiteral(
        "<div id=\"menu\">首页 推荐</div>"
        "<div id=\"a\">Song&lt;&gt;Singer&lt;&gt;http://music.example:8080/a.mp3&lt;&gt;true</div>"
        "<p><div id=\"b\">Two&lt;&gt;Band&lt;&gt;http://music.example:8080/b.mp3&lt;&gt;True</div></p>"
        "<div id=\"c\">Three&lt;&gt;Band&lt;&gt;https://cdn.example/c.mp3&lt;&gt;1&lt;&gt;more</div>")));
    lib.tick();
    ASSERT_EQ(lib.songs.size(), 1);
    EXPECT_EQ(lib.songs[0].title, u"Song");
    EXPECT_EQ(lib.songs[0].artist, u"Singer");
    EXPECT_EQ(lib.songs[0].address, u"http://music.example:8080/a.mp3");
    EXPECT_TRUE(lib.songs[0].playNow);
    // Taking a song empties its element. That is what keeps the next tick from handing the same
    // song over again, while "b" still waits for its turn.
    EXPECT_EQ(browser.elementText(QStringLiteral("a")), QString());
    EXPECT_EQ(browser.elementText(QStringLiteral("b")).left(3), u"Two");

    lib.tick();
    lib.tick();
    ASSERT_EQ(lib.songs.size(), 3);
    EXPECT_EQ(lib.songs[1].title, u"Two");
    EXPECT_FALSE(lib.songs[1].playNow);
    EXPECT_EQ(lib.songs[2].address, u"https://cdn.example/c.mp3");
    EXPECT_FALSE(lib.songs[2].playNow);
    // With every hand-over cleared, a further tick adds nothing.
    lib.tick();
    EXPECT_EQ(lib.songs.size(), 3);
    // Ordinary page text is never cleared.
    EXPECT_EQ(browser.elementText(QStringLiteral("menu")), u"首页 推荐");
}

// "a" has too few fields, "b" has a local path for an address and "c" a scheme that is not http or
// https. "d" lacks only the last field, which counts as not playing at once. The bad ones are
// cleared too; left standing, they would be found first on every tick and hold up the songs behind
// them.
TEST(LibraryWindow, HandOversThatAreNoSongsAreClearedAndIgnored) {
    FakeLibrary lib;
    FakeWebBrowser &browser = lib.open();
    browser.finishLoad(
        Page(QStringLiteral("<div id=\"a\">Only&lt;&gt;two</div>"
                            "<div id=\"b\">Local&lt;&gt;file&lt;&gt;/home/me/x.mp3&lt;&gt;true</div>"
                            "<div id=\"c\">Tone&lt;&gt;mpv&lt;&gt;av://lavfi:sine&lt;&gt;true</div>"
                            "<div id=\"d\">Fine&lt;&gt;Band&lt;&gt;http://music.example:8080/d.mp3</div>")));
    // One element goes per tick, so four ticks reach the good one at the end.
    for (int i = 0; i < 4; ++i)
        lib.tick();
    ASSERT_EQ(lib.songs.size(), 1);
    EXPECT_EQ(lib.songs[0].title, u"Fine");
    EXPECT_FALSE(lib.songs[0].playNow);
    for (const char *id : {"a", "b", "c", "d"})
        EXPECT_EQ(browser.elementText(QString::fromLatin1(id)), QString()) << id;
}

TEST(LibraryWindow, PagesOfOtherOriginsAreNotPolled) {
    FakeLibrary lib;
    FakeWebBrowser &browser = lib.open();
    const QString page =
        Page(QStringLiteral("<div id=\"a\">S&lt;&gt;A&lt;&gt;http://x.example/s.mp3&lt;&gt;true</div>"));
    // Each differs from the library's origin in one respect or more: another host, another port,
    // no port where 8080 is set, and a local file.
    for (const char *url : {"http://elsewhere.example/vireon/search.html", "http://music.example:8081/",
                            "http://music.example/", "file:///tmp/page.html"}) {
        SCOPED_TRACE(url);
        browser.load(QUrl(QString::fromUtf8(url)), page);
        lib.tick();
        // Not even asked: the address is checked before the page is touched, so its text stays as
        // well.
        EXPECT_EQ(browser.takeCalls(), 0);
        EXPECT_TRUE(lib.songs.isEmpty());
        EXPECT_FALSE(browser.elementText(QStringLiteral("a")).isEmpty());
    }
    // The same page is taken as soon as its origin fits, https included. This shows that it was
    // the address that held it back in the loop.
    browser.load(QUrl(QStringLiteral("https://music.example:8080/x")), page);
    lib.tick();
    EXPECT_EQ(lib.songs.size(), 1);
}

// While a take is out, no second one is started. Loading a new page has to end that wait, or one
// lost answer would silence the poll for as long as the window lives.
TEST(LibraryWindow, ATakeThatIsNeverAnsweredDoesNotStopThePollOfTheNextPage) {
    FakeLibrary lib;
    FakeWebBrowser &browser = lib.open();
    browser.finishLoad(Page(QStringLiteral("<div>A&lt;&gt;B&lt;&gt;http://music.example:8080/a.mp3</div>")));
    // From here on the browser counts takes but never reports a result.
    browser.stopAnswering();
    lib.tick();
    lib.tick(); // one take at a time
    EXPECT_EQ(browser.takeCalls(), 1);
    browser.load(kSite, Page(QString()));
    lib.tick();
    // The new page holds no song; what counts is that it was asked at all.
    EXPECT_EQ(browser.takeCalls(), 2);
}

TEST(LibraryWindow, WithoutALibraryHostItSaysWhatToSetAndPollsNothing) {
    FakeLibrary lib{QString()};
    FakeWebBrowser &browser = lib.open();
    // Without a host there is no address to go to, so the notice is handed to the browser as a
    // page of its own.
    EXPECT_TRUE(browser.navigations().isEmpty());
    ASSERT_EQ(browser.shownPages().size(), 1);
    EXPECT_TRUE(browser.shownPages()[0].contains(u"乐库地址未设置"));
    EXPECT_TRUE(browser.shownPages()[0].contains(u"library="));
    lib.tick();
    EXPECT_EQ(browser.takeCalls(), 0);
    lib.net.search(QStringLiteral("春天"));
    EXPECT_TRUE(browser.navigations().isEmpty());
    // A search shows the notice again and does not try to build an address from an empty host.
    EXPECT_EQ(browser.shownPages().size(), 2);
}

TEST(LibraryWindow, SearchWhileHiddenShowsTheWindowWithTheResultPage) {
    FakeLibrary lib;
    EXPECT_FALSE(lib.net.isVisible());
    // The spy has to exist before search(), which is what starts the browser.
    QSignalSpy ready(&lib.net, &LibraryWindow::browserReady);
    // The first reference: the start page is replaced by the search before
    // the browser is even there.
    lib.net.search(QStringLiteral("春天"));
    EXPECT_TRUE(lib.net.isVisible());
    // If the browser is already there, its signal may be past, and waiting for it would only run
    // into the timeout. So the pointer is looked at first.
    ASSERT_TRUE(lib.net.browser() || ready.wait(5000));
    const QUrl result(QString::fromLatin1("http://music.example:8080/vireon/result.asp?k=%B4%BA%CC%EC"));
    // Exactly one navigation: the start page was never requested.
    EXPECT_EQ(lib.browser().navigations(), QList<QUrl>{result});

    lib.net.hide();
    // An empty search is still a search and goes out with an empty k.
    lib.net.search(QString());
    EXPECT_TRUE(lib.net.isVisible());
    EXPECT_EQ(lib.browser().navigations().last().toEncoded(),
              "http://music.example:8080/vireon/result.asp?k=");
}

TEST(LibraryWindow, CloseButtonHidesAndThePollGoesOnWhileHidden) {
    FakeLibrary lib;
    FakeWebBrowser &browser = lib.open();
    browser.finishLoad(Page(QStringLiteral("<div>S&lt;&gt;A&lt;&gt;http://music.example:8080/s.mp3</div>")));
    PictureElement &closeButton = lib.net.closeButton();
    const QPoint centre = closeButton.rect().center();
    QTest::mouseMove(&closeButton, centre);
    QTest::mousePress(&closeButton, Qt::LeftButton, {}, centre);
    // Pressing alone does nothing; the window hides when the button is released over it.
    EXPECT_TRUE(lib.net.isVisible());
    QTest::mouseRelease(&closeButton, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(lib.net.isVisible());
    EXPECT_TRUE(lib.net.pollTimer().isActive());
    // A page goes on handing over songs while its window is out of sight.
    lib.tick();
    EXPECT_EQ(lib.songs.size(), 1);

    // Showing it again keeps its place and page.
    lib.net.move(10, 10);
    lib.net.show();
    // Docking belongs to the first opening. Showing the window again neither moves it back nor
    // loads the start page a second time.
    EXPECT_EQ(lib.net.pos(), QPoint(10, 10));
    EXPECT_EQ(browser.navigations().size(), 1);

    // Unloading stops the poll.
    lib.net.close();
    // This is where close() differs from the close button, which only hides the window and leaves
    // the timer running.
    EXPECT_FALSE(lib.net.pollTimer().isActive());
}

// The page holds a song ready to be taken when it closes. about:blank is not one of the library's
// origins, so the poll leaves it alone.
TEST(LibraryWindow, PageClosingItsWindowLeavesAnEmptyPageThatIsNotPolled) {
    FakeLibrary lib;
    FakeWebBrowser &browser = lib.open();
    browser.finishLoad(Page(QStringLiteral("<div>S&lt;&gt;A&lt;&gt;http://music.example:8080/s.mp3</div>")));
    browser.closeWindow();
    EXPECT_EQ(browser.url(), QUrl(QStringLiteral("about:blank")));
    lib.tick();
    EXPECT_EQ(browser.takeCalls(), 0);
    EXPECT_TRUE(lib.net.isVisible());
}

TEST(LibraryWindow, AMissingBrowserModuleIsSaidInTheWindow) {
    QWidget main;
    SharedState state;
    BrowserLoader loader(QStringLiteral("/nonexistent/libvireon_browser_none.so"));
    Skin skin;
    // The song callback is left empty, as no page will ever load to hand one over.
    LibraryWindow net(state, QStringLiteral("h"), CodePage(), loader, {}, skin, &main);
    QSignalSpy failed(&net, &LibraryWindow::browserFailed);
    net.show();
    // The failure is reported by signal, so the spy is set up before show() and waited on here.
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_FALSE(net.browser());
    EXPECT_TRUE(loader.hasFailed());
    const QList<QLabel *> labels = net.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *l) {
        return l->text().contains(u"vireon-browser");
    })) << "names the package to install";
    net.pollPage(); // nothing to poll, nothing breaks
    net.search(QStringLiteral("x"));
    // The search reports the missing browser once more, so a person who searches is told again and
    // not left with silence.
    EXPECT_EQ(failed.size(), 2);
}

// The search box's prompt and Enter.
struct RecordingLibrary : LibraryInterface {
    // The search box can do without a library window here; the tests look only at the searches.
    QWidget *window() override { return nullptr; }
    // Keeps each text in order, empty ones too, so a test can tell an empty search from none.
    void search(const QString &text) override { searches << text; }
    QStringList searches;
};

TEST(SearchBox, PromptClearsOnALeftClickOnlyAndComesBackWhenLeftEmpty) {
    QWidget main;
    auto *searchBox = new QLineEdit(&main);
    RecordingLibrary library;
    new SearchBox(searchBox, library);
    main.show();
    const QString prompt = QStringLiteral("输入歌名、歌手...");
    // The prompt is the box's real text, not a placeholder, so text() returns it and the box has
    // to know when to take it away.
    EXPECT_EQ(searchBox->text(), prompt);
    EXPECT_EQ(searchBox->palette().color(QPalette::Base), QColor(191, 221, 245));
    EXPECT_EQ(searchBox->palette().color(QPalette::Text), QColor(128, 128, 128));

    QTest::mouseClick(searchBox, Qt::RightButton);
    EXPECT_EQ(searchBox->text(), prompt);
    QTest::mouseClick(searchBox, Qt::LeftButton);
    EXPECT_EQ(searchBox->text(), QString());
    QTest::keyClicks(searchBox, QStringLiteral("abc"));
    // A second click leaves typed text alone: only the prompt is cleared.
    QTest::mouseClick(searchBox, Qt::LeftButton);
    EXPECT_EQ(searchBox->text(), u"abc");

    // Leaving with text keeps it; leaving it empty restores the prompt.
    QFocusEvent out(QEvent::FocusOut);
    // Sent straight to the box, so the test does not depend on the window system giving or taking
    // the focus.
    QCoreApplication::sendEvent(searchBox, &out);
    EXPECT_EQ(searchBox->text(), u"abc");
    searchBox->clear();
    QCoreApplication::sendEvent(searchBox, &out);
    EXPECT_EQ(searchBox->text(), prompt);
}

TEST(SearchBox, EnterSearchesWhateverTheBoxHolds) {
    QWidget main;
    auto *searchBox = new QLineEdit(&main);
    RecordingLibrary library;
    new SearchBox(searchBox, library);
    // Reached by keyboard, never clicked: the prompt itself is searched.
    QTest::keyClick(searchBox, Qt::Key_Return);
    searchBox->clear();
    // Key_Enter is the keypad's key; it searches just as Key_Return does, even with the box empty.
    QTest::keyClick(searchBox, Qt::Key_Enter);
    searchBox->setText(QStringLiteral("林小雨"));
    QTest::keyClick(searchBox, Qt::Key_Return);
    QTest::keyClick(searchBox, Qt::Key_A); // other keys edit
    EXPECT_EQ(library.searches,
              (QStringList{QStringLiteral("输入歌名、歌手..."), QString(), QStringLiteral("林小雨")}));
    // The searched text stays in the box after Enter, so the next letter is added to its end.
    EXPECT_EQ(searchBox->text(), u"林小雨a");
}

// Each case types into a fresh box that still shows the prompt, without clicking it first.
TEST(SearchBox, AKeyThatTypesOrErasesReplacesThePromptAndOthersLeaveIt) {
    struct Case {
        const char *what;
        std::function<void(QLineEdit *)> type;
        QString expected;
    } cases[] = {
        {"letters", [](QLineEdit *b) { QTest::keyClicks(b, QStringLiteral("xy")); }, QStringLiteral("xy")},
        {"a capital", [](QLineEdit *b) { QTest::keyClick(b, 'Q', Qt::ShiftModifier); }, QStringLiteral("Q")},
        {"a space", [](QLineEdit *b) { QTest::keyClick(b, Qt::Key_Space); }, QStringLiteral(" ")},
        {"backspace", [](QLineEdit *b) { QTest::keyClick(b, Qt::Key_Backspace); }, QString()},
        {"delete", [](QLineEdit *b) { QTest::keyClick(b, Qt::Key_Delete); }, QString()},
        {"an arrow, then a letter",
         [](QLineEdit *b) {
             // The arrow must not count as typing: the prompt is still there after it, and the
             // letter that follows replaces all of it.
             QTest::keyClick(b, Qt::Key_Left);
             EXPECT_EQ(b->text(), SearchBox::prompt());
             QTest::keyClick(b, Qt::Key_A);
         },
         QStringLiteral("a")},
        {"a shortcut", [](QLineEdit *b) { QTest::keyClick(b, Qt::Key_C, Qt::ControlModifier); },
         SearchBox::prompt()},
        {"an input method's text",
         [](QLineEdit *b) {
             // An input method delivers its text in an event of its own, with no key press, so the
             // prompt has to give way there as well.
             QInputMethodEvent typed;
             typed.setCommitString(QStringLiteral("林小雨"));
             QCoreApplication::sendEvent(b, &typed);
         },
         QStringLiteral("林小雨")},
        {"an input method still composing",
         [](QLineEdit *b) {
             // Text still being composed is not part of text(). The box therefore reads as empty,
             // which shows that the prompt left when composing began and not at the commit.
             QInputMethodEvent composing(QStringLiteral("lin"), {});
             QCoreApplication::sendEvent(b, &composing);
         },
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget main;
        auto *searchBox = new QLineEdit(&main);
        RecordingLibrary library;
        new SearchBox(searchBox, library);
        ASSERT_EQ(searchBox->text(), SearchBox::prompt());
        c.type(searchBox);
        EXPECT_EQ(searchBox->text(), c.expected);
        // Once typed, keys edit as usual.
        if (!c.expected.isEmpty() && c.expected != SearchBox::prompt()) {
            // The replacing happens once: after "xy" a z gives "xyz", not "z". Cases that end
            // empty or with the prompt have no typed text to lose and are left out.
            QTest::keyClick(searchBox, Qt::Key_Z);
            EXPECT_EQ(searchBox->text(), c.expected + u'z');
        }
        // None of these keys is Enter, so nothing may have been searched.
        EXPECT_TRUE(library.searches.isEmpty());
    }
}

} // namespace
} // namespace vireon
