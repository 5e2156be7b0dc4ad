// SPDX-License-Identifier: GPL-3.0-or-later
// The library window and the search box in the whole player, built in-process
// as main() builds it, under Xvfb with real Qt WebEngine and our engine (VIREON_AO=null):
// the radio directory reached by the "乐库" label and by the search box, and
// the search box's prompt at start.
#include "EventLoopWait.h"
#include "RadioStandIn.h"
#include "WebEngineSupport.h"
#include "app/Composition.h"
#include "library/LibraryWindow.h"
#include "library/SearchBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace vireon {
namespace {

class LibraryInThePlayer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(radio.listen()); }
    void TearDown() override { app.reset(); }

    void start(const Settings &settings) {
        app = std::make_unique<Composition>(home.path(), settings);
        app->show();
        ASSERT_TRUE(WaitFor([&] { return app->main().isVisible() && app->listWindow().isVisible(); }));
    }
    LibraryWindow *library() {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *w = qobject_cast<LibraryWindow *>(top))
                return w;
        return nullptr;
    }
    QVariant run(const QString &script) { return RunScript(*library()->browser(), script); }
    int rows() { return run(QStringLiteral("document.querySelectorAll('#stations tr').length")).toInt(); }
    bool shownWithRows(int n) {
        return WaitFor([&] { return library() && library()->isVisible() && library()->browser(); }) &&
               WaitFor([&] {
                   return library()->browser()->readyState() == WebBrowser::ReadyState::Complete &&
                          rows() == n;
               });
    }
    void press(const char *kind, int row) {
        run(QStringLiteral("document.querySelectorAll('#stations tr')[%1].querySelector('button.%2').click()")
                .arg(row)
                .arg(QString::fromLatin1(kind)));
    }
    Settings radioAtStandIn() {
        Settings s;
        s.libraryRadio = radio.base();
        return s;
    }

    QTemporaryDir home;
    RadioStandIn radio{QStringLiteral(VIREON_DEMO_SONGS)};
    std::unique_ptr<Composition> app;
};

TEST_F(LibraryInThePlayer, AStationPlayedFromTheDirectoryIsARowThatPlays) {
    start(radioAtStandIn());
    QTest::mouseClick(app->main().libraryLabel(), Qt::LeftButton);
    ASSERT_TRUE(shownWithRows(3));

    press("play", 0);
    ASSERT_TRUE(WaitFor([&] { return app->listControl().ItemCount() == 1; }));
    const QString stream = radio.base() + QStringLiteral("/stream.mp3");
    EXPECT_EQ(app->listControl().CellText(0, Column::Title), u"中国之声");
    EXPECT_EQ(app->listControl().CellText(0, Column::Path), stream);
    ASSERT_TRUE(WaitFor([&] { return app->player().playState() == MediaPlayer::Playing; }))
        << app->player().playState();
    EXPECT_GT(radio.streamRequests, 0);
    EXPECT_EQ(app->transport().currentRow(), 0);

    // "添加" only adds; the play was told to the directory once.
    press("add", 1);
    ASSERT_TRUE(WaitFor([&] { return app->listControl().ItemCount() == 2; }));
    EXPECT_EQ(app->transport().currentRow(), 0);
    test::RunLoopFor(300);
    ASSERT_EQ(radio.clicks.size(), 1);
    EXPECT_EQ(radio.clicks[0].path, "/json/url/96062a7b-0601-11e8-ae97-52543be04c81");
}

TEST_F(LibraryInThePlayer, TheSearchBoxAsksTheDirectoryForStationsByName) {
    start(radioAtStandIn());
    QLineEdit *box = app->main().searchBox();
    QTest::mouseClick(box, Qt::LeftButton);
    QInputMethodEvent typed; // as an input method types Chinese
    typed.setCommitString(QStringLiteral("中国"));
    QCoreApplication::sendEvent(box, &typed);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(shownWithRows(3));
    ASSERT_EQ(radio.searches.size(), 1);
    EXPECT_EQ(QueryValue(radio.searches[0], QStringLiteral("name")), u"中国");
    EXPECT_EQ(run(QStringLiteral("document.forms.search.elements.name.value")).toString(), u"中国");

    // Enter on the prompt (the box left empty) lists every station.
    box->clear();
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
    ASSERT_EQ(box->text(), SearchBox::prompt());
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return radio.searches.size() == 2; }));
    EXPECT_FALSE(radio.searches[1].query.contains("name=")) << radio.searches[1].query.toStdString();
}

TEST_F(LibraryInThePlayer, AtStartTypingGoesIntoTheSearchBoxAndReplacesItsPrompt) {
    Settings off;
    off.libraryRadio = QString(); // nothing is asked of any directory here
    start(off);
    QLineEdit *box = app->main().searchBox();
    app->main().activateWindow(); // as a window manager does for a new window
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == box; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    ASSERT_EQ(box->text(), SearchBox::prompt());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
    EXPECT_EQ(box->text(), u"xy");

    // Chinese comes through an input method: its text replaces the prompt too.
    box->clear();
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
    ASSERT_EQ(box->text(), SearchBox::prompt());
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("林"));
    QCoreApplication::sendEvent(box, &typed);
    EXPECT_EQ(box->text(), u"林");
}

} // namespace
} // namespace vireon

namespace vireon {
namespace {

// Space and the arrows play, pause and seek in every window, but not while a
// text field of the directory page has the keys: there they are typing.
TEST_F(LibraryInThePlayer, KeysTypedIntoTheDirectoryPageStayThere) {
    start(radioAtStandIn());
    QTest::mouseClick(app->main().libraryLabel(), Qt::LeftButton);
    ASSERT_TRUE(shownWithRows(3));
    library()->activateWindow();
    run(QStringLiteral("document.forms.search.elements.name.focus()"));
    ASSERT_TRUE(WaitFor([&] {
        return run(QStringLiteral("document.activeElement === document.forms.search.elements.name")).toBool();
    }));
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target, QStringLiteral("a b"));
    QTest::keyClick(target, Qt::Key_Left);
    QTest::keyClicks(target, QStringLiteral("c"));
    ASSERT_TRUE(WaitFor([&] {
        return run(QStringLiteral("document.forms.search.elements.name.value")).toString() == u"a cb";
    })) << run(QStringLiteral("document.forms.search.elements.name.value")).toString().toStdString();
    EXPECT_FALSE(app->player().loadRequested()) << "Space in the page must not start playing";
}

} // namespace
} // namespace vireon
