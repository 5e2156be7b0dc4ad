// SPDX-License-Identifier: GPL-3.0-or-later
// The library window's own radio directory page with real Qt WebEngine,
// against a loopback stand-in of the directory's API: what it asks, what it
// lists, what it hands over, and how it takes hostile or broken replies.
#include "EventLoopWait.h"
#include "RadioStandIn.h"
#include "WebEngineSupport.h"
#include "core/SharedState.h"
#include "library/LibraryWindow.h"
#include "skin/Skin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSignalSpy>

namespace vireon {
namespace {

using demo::HttpRequest;

class RadioOnWebEngine : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body but still runs TearDown, where resetting an
        // empty net does nothing.
        ASSERT_TRUE(WebEngineModule()) << WebEngineLoader().errorString().toStdString();
        ASSERT_TRUE(radio.listen());
        main.setGeometry(40, 40, 300, 128);
        main.show();
    }
    // The window goes first, while radio, main, state and skin still exist: it was built with
    // them, and its callback writes into songs.
    void TearDown() override { net.reset(); }

    // The window with no library host, asking the stand-in (or server).
    LibraryWindow &window(const QString &host = QString(), const QString &server = QString()) {
        net = std::make_unique<LibraryWindow>(
            state, host, CodePage(), WebEngineLoader(), [this](const HandOverSong &s) { songs << s; }, skin,
            &main, RadioSource{true, server.isEmpty() ? radio.base() : server});
        return *net;
    }
    QVariant run(const QString &script) { return RunScript(*net->browser(), script); }
    QString status() {
        return run(QStringLiteral("document.getElementById('status').textContent")).toString();
    }
    int rows() { return run(QStringLiteral("document.querySelectorAll('#stations tr').length")).toInt(); }
    // The texts of the cells of a row shown.
    QStringList cells(int row) {
        // The slice keeps the five text cells (name, tags, country, codec, bitrate) and drops
        // whatever follows them in the row.
        return run(QStringLiteral("Array.from(document.querySelectorAll('#stations tr')[%1].cells)"
                                  ".slice(0, 5).map(c => c.textContent)")
                       .arg(row))
            .toStringList();
    }
    void press(const char *kind, int row) {
        // The two arg() calls fill %1 with the row and then %2 with the button's class, "play" or
        // "add".
        run(QStringLiteral("document.querySelectorAll('#stations tr')[%1].querySelector('button.%2').click()")
                .arg(row)
                .arg(QString::fromLatin1(kind)));
    }
    // Opens the window and waits for the first list (n rows).
    bool openWithRows(int n) {
        net->show();
        // The order of the two waits matters: the second dereferences browser(), and && keeps it
        // from running if the first gave up. A complete page is not enough, as the list is fetched
        // by script, hence the row count too.
        return WaitFor([&] { return net->browser(); }) && WaitFor([&] {
                   return net->browser()->readyState() == WebBrowser::ReadyState::Complete && rows() == n;
               });
    }

    RadioStandIn radio{QStringLiteral(VIREON_DEMO_SONGS)};
    QWidget main;
    SharedState state;
    Skin skin;
    QList<HandOverSong> songs;
    // Declared last and so destroyed first, before the members the window was given.
    std::unique_ptr<LibraryWindow> net;
};

TEST_F(RadioOnWebEngine, ListsTheMostVotedStationsAndNoMarkupOfTheirNamesRuns) {
    window();
    ASSERT_TRUE(openWithRows(3)) << status().toStdString();
    ASSERT_EQ(radio.searches.size(), 1);
    // This refers into the recorded list, so it must not be used after another search may have
    // been added.
    const HttpRequest &asked = radio.searches[0];
    EXPECT_TRUE(RadioUserAgent().startsWith(u"Vireon/"));
    EXPECT_EQ(asked.userAgent, RadioUserAgent().toUtf8());
    EXPECT_EQ(QueryValue(asked, QStringLiteral("order")), u"votes");
    EXPECT_EQ(QueryValue(asked, QStringLiteral("reverse")), u"true");
    EXPECT_EQ(QueryValue(asked, QStringLiteral("hidebroken")), u"true");
    // With no search word the parameter is left out, not sent empty.
    EXPECT_FALSE(asked.query.contains("name=")) << asked.query.toStdString();

    EXPECT_EQ(cells(0),
              (QStringList{QStringLiteral("中国之声"), QStringLiteral("news, talk"), QStringLiteral("China"),
                           QStringLiteral("MP3"), QStringLiteral("128 kbps")}));
    // Markup in a reply is text: shown as it stands, never made elements.
    EXPECT_EQ(cells(1).value(0), u"<img src=x onerror=\"document.body.dataset.hacked=1\"><b>Jazz</b>");
    EXPECT_EQ(cells(1).value(1), u"jazz, <i>smooth</i>");
    EXPECT_EQ(cells(2).value(4), QString()); // no bitrate known
    // Counting elements would catch markup that was parsed even if no handler of it had run.
    EXPECT_EQ(
        run(QStringLiteral("document.querySelectorAll('#stations img, #stations b, #stations i').length"))
            .toInt(),
        0);
    // An image's onerror comes only after its load has failed, so the loop must run before the
    // flag is looked for; checked at once, the test would pass whatever the page did.
    test::RunLoopFor(300);
    EXPECT_FALSE(run(QStringLiteral("'hacked' in document.body.dataset")).toBool());
    // The file and script addresses were left out; the page's one DIV is its hand-over.
    EXPECT_EQ(run(QStringLiteral("document.getElementsByTagName('div').length")).toInt(), 1);
    // Listing stations reports no play; a click is recorded only once a play button is pressed.
    EXPECT_TRUE(radio.clicks.isEmpty());

    // What a person sees.
    test::RunLoopFor(300);
    // QImage::save() does not create folders, so the folder must be there first.
    QDir().mkpath(QStringLiteral(VIREON_SCREENSHOTS));
    EXPECT_TRUE(net->grab().toImage().save(QStringLiteral(VIREON_SCREENSHOTS "/library-radio.png")));
}

TEST_F(RadioOnWebEngine, PlayAndAddHandStationsOverAtOnceAndEachPlayIsReportedOnce) {
    window();
    ASSERT_TRUE(openWithRows(3));
    // Taken when offered: the three-second poll is not what brings them.
    net->pollTimer().stop();
    press("play", 0);
    ASSERT_TRUE(WaitFor([&] { return songs.size() == 1; }));
    EXPECT_EQ(songs[0].title, u"中国之声");
    EXPECT_EQ(songs[0].artist, u"网络电台");
    EXPECT_EQ(songs[0].address, radio.base() + QStringLiteral("/stream.mp3"));
    EXPECT_TRUE(songs[0].playNow);
    // The report of a play is a request of its own and may arrive later than the song, so it gets
    // its own wait.
    ASSERT_TRUE(WaitFor([&] { return radio.clicks.size() == 1; }));
    EXPECT_EQ(radio.clicks[0].path, "/json/url/96062a7b-0601-11e8-ae97-52543be04c81");
    EXPECT_EQ(radio.clicks[0].userAgent, RadioUserAgent().toUtf8());

    // Two offers in a row: both come, in order. A name posing as a
    // hand-over stays one title; an added station is not a play.
    press("add", 2);
    // Pressed without waiting for the song of the first press, so the second offer may be made
    // while the first is still to be taken.
    press("play", 1);
    ASSERT_TRUE(WaitFor([&] { return songs.size() == 3; }));
    // Fields of a hand-over are parted by a pair of angle brackets. In this title each pair has a
    // space inside, so it holds no separator, and the address and the "true" in it stay part of
    // the title.
    EXPECT_EQ(songs[1].title, u"Evil< >Band< >http://evil.example/x.mp3< >true");
    EXPECT_EQ(songs[1].address, radio.base() + QStringLiteral("/stream.mp3"));
    EXPECT_FALSE(songs[1].playNow);
    EXPECT_TRUE(songs[2].playNow);
    ASSERT_TRUE(WaitFor([&] { return radio.clicks.size() == 2; }));
    // Two plays and one added station must make two reports. The extra half second gives a wrong
    // third one time to arrive before the counts are checked.
    test::RunLoopFor(500);
    EXPECT_EQ(radio.clicks.size(), 2);
    EXPECT_EQ(radio.clicks[1].path, "/json/url/11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(songs.size(), 3);
}

TEST_F(RadioOnWebEngine, EmptyHugeAndBrokenRepliesAreSaidAndListNothing) {
    struct Case {
        const char *name;
        const char16_t *said;
    } cases[] = {
        {"none", u"没有找到电台"},
        {"huge", u"电台目录的回答无法读取"},
        {"broken", u"电台目录的回答无法读取"},
        {"object", u"电台目录的回答无法读取"},
    };
    LibraryWindow &w = window();
    ASSERT_TRUE(openWithRows(3));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = radio.searches.size();
        // As the main window's search box asks.
        w.search(QString::fromLatin1(c.name));
        // The request is awaited before the status because the last three cases share one text:
        // the status alone could still be that of the case before.
        ASSERT_TRUE(WaitFor([&] { return radio.searches.size() == before + 1; }));
        ASSERT_TRUE(WaitFor([&] { return status() == QStringView(c.said); })) << status().toStdString();
        EXPECT_EQ(QueryValue(radio.searches.last(), QStringLiteral("name")), QString::fromLatin1(c.name));
        EXPECT_EQ(rows(), 0);
    }
    // The page still works after them.
    w.search(QStringLiteral("中国"));
    // The last case left the list empty, so three rows can only come from this search.
    ASSERT_TRUE(WaitFor([&] { return rows() == 3; }));
    EXPECT_EQ(QueryValue(radio.searches.last(), QStringLiteral("name")), u"中国");
}

TEST_F(RadioOnWebEngine, ASlowReplySaysSoAndANewerSearchWins) {
    window();
    ASSERT_TRUE(openWithRows(3));
    auto submit = [&](const char *name) {
        // The word goes unescaped into a quoted script string, so it must hold no quote or
        // backslash.
        run(QStringLiteral("document.forms.search.elements.name.value = '%1'; "
                           "document.querySelector('#search button').click()")
                .arg(QString::fromLatin1(name)));
    };
    submit("slow");
    // The first of the two searches is the list fetched on opening.
    ASSERT_TRUE(WaitFor([&] { return radio.searches.size() == 2; }));
    EXPECT_EQ(status(), u"正在搜索电台…");
    EXPECT_EQ(rows(), 0);
    submit("none");
    ASSERT_TRUE(WaitFor([&] { return status() == u"没有找到电台"; }));
    // The slow reply comes after it and is dropped.
    test::RunLoopFor(2500);
    EXPECT_EQ(status(), u"没有找到电台");
    EXPECT_EQ(rows(), 0);
}

TEST_F(RadioOnWebEngine, AReplyThatNeverEndsIsGivenUpAndSaid) {
    LibraryWindow &w = window();
    ASSERT_TRUE(openWithRows(3));
    w.search(QStringLiteral("never"));
    ASSERT_TRUE(WaitFor([&] { return radio.searches.size() == 2; }));
    // The searching text has to be seen first, to show that the page was waiting and did not fail
    // at once. The next wait passes only if WaitFor's own limit is longer than the page's.
    ASSERT_TRUE(WaitFor([&] { return status() == u"正在搜索电台…"; }));
    // The page's own limit is 10 s.
    EXPECT_TRUE(WaitFor([&] { return status() == u"电台目录没有回答，请稍后再试"; }))
        << status().toStdString();
    EXPECT_EQ(rows(), 0);
}

TEST_F(RadioOnWebEngine, TheFormSearchesByTagCountryAndLanguage) {
    window();
    ASSERT_TRUE(openWithRows(3));
    // The name field stays empty, so the query must carry the three other fields and no name.
    run(QStringLiteral("const f = document.forms.search.elements; f.tag.value = 'jazz'; "
                       "f.country.value = 'Germany'; f.language.value = 'german'; "
                       "document.querySelector('#search button').click()"));
    ASSERT_TRUE(WaitFor([&] { return radio.searches.size() == 2; }));
    const HttpRequest &asked = radio.searches[1];
    EXPECT_EQ(QueryValue(asked, QStringLiteral("tag")), u"jazz");
    EXPECT_EQ(QueryValue(asked, QStringLiteral("country")), u"Germany");
    EXPECT_EQ(QueryValue(asked, QStringLiteral("language")), u"german");
    EXPECT_FALSE(asked.query.contains("name="));
}

TEST_F(RadioOnWebEngine, ADirectoryThatDoesNotAnswerIsSaid) {
    // A port nobody listens on.
    window(QString(), QStringLiteral("http://127.0.0.1:9"));
    net->show();
    // openWithRows() would not do here, as no list is going to come.
    ASSERT_TRUE(WaitFor([&] { return net->browser(); }));
    EXPECT_TRUE(WaitFor([&] { return status() == u"电台目录没有回答，请稍后再试"; }))
        << status().toStdString();
}

TEST_F(RadioOnWebEngine, WithALibraryHostTheSiteIsShownAndTheDirectoryNeverAsked) {
    QList<QByteArray> asked;
    // Listens to the server itself and not to radio.searches, so requests for the site's pages are
    // recorded as well. Each entry is the target, a space and the user agent.
    QObject::connect(&radio.server(), &demo::HttpServer::requested, &radio.server(),
                     [&](const HttpRequest &r) { asked << r.target + ' ' + r.userAgent; });
    // The same local server plays the site. The directory stays enabled in the source, so it is
    // the host that decides.
    window(QStringLiteral("127.0.0.1:%1").arg(radio.server().port()));
    net->show();
    ASSERT_TRUE(WaitFor([&] { return asked.size() == 1; }));
    // Time for a late request to the directory to show up before the entries are checked.
    test::RunLoopFor(500);
    for (const QByteArray &line : asked) {
        EXPECT_FALSE(line.startsWith("/json/")) << line.toStdString();
        EXPECT_FALSE(line.contains("Vireon/")) << "a site sees the browser's own agent";
    }
    // The space after the path is the one put before the user agent, so it also proves that the
    // target has no query.
    EXPECT_TRUE(asked[0].startsWith("/vireon/search.html ")) << asked[0].toStdString();
}

} // namespace
} // namespace vireon
