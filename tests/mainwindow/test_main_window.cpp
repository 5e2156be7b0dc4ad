// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeMediaPlayer.h"
#include "MainTestSupport.h"
#include "core/Sliders.h"
#include "core/Twips.h"
#include "library/SearchBox.h"
#include "list/MediaRow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PopupMenus.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/picture/PictureElement.h"
#include "playback/Transport.h"
#include "skin/Skin.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vireon;
using namespace Qt::StringLiterals;
using vireon::test::FakePlaylistWindow;

namespace {

// The texts of the message boxes shown.
QStringList Messages(const ScriptedDialogs &dialogs) {
    QStringList out;
    // Other dialogs land in the same log, such as the file prompt, so the kind is checked first.
    for (const ScriptedDialogs::Asked &a : dialogs.asked)
        if (a.kind == u"message")
            out << a.text;
    return out;
}

// Reports success without opening anything and keeps the addresses in order.
struct RecordingShell : Shell {
    QStringList opened;
    bool openUrl(const QString &address) override {
        opened << address;
        return true;
    }
};

// A bare widget whose visibility and key handling can be tested. Its editor counts as closed, so
// it never holds a key or a step back.
struct NoLyrics : LyricsInterface {
    QWidget w;
    QWidget *window() override { return &w; }
    bool editorOpen() const override { return false; }
    void hideEditor() override {}
    void lyricStep(double) override {}
};

// A bare widget that also logs each search text, so a search shows up as a longer list.
struct NoLibrary : LibraryInterface {
    QWidget w;
    QStringList searches;
    QWidget *window() override { return &w; }
    void search(const QString &text) override { searches << text; }
};

// Qt tells apart the button that caused an event and the buttons still held after it, so both are
// passed. sendEvent delivers at once, which means the effect can be checked on the next line
// without running the event loop.
void Send(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF pos) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void Press(QWidget *w, QPointF pos = {2, 2}) {
    Send(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, pos);
}
// A move has no causing button; the held left button is what makes it a drag and not a hover.
void Drag(QWidget *w, QPointF pos) { Send(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, pos); }
void Hover(QWidget *w, QPointF pos = {2, 2}) { Send(w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, pos); }
// The left button caused the event and is no longer held, so the set of held buttons is empty.
void Release(QWidget *w, QPointF pos = {2, 2}) {
    Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, pos);
}
void Click(QWidget *w) {
    Press(w);
    Release(w);
}

// The main window with stand-ins for everything around it, drawn with the
// default skin or the faces of a skin folder.
struct MainWindowParts {
    explicit MainWindowParts(const QString &skinFolder = QString()) : skin(skinFolder) {
        // The constructor body runs after all members are built, so the addresses handed over here
        // belong to finished objects.
        main.setWindows(&list, &lyrics, &library);
        // Tests rely on this order: row 0 is Song A, row 1 is Song B and row 2 is a stream.
        list.addRows({{"Song A", "Singer", "/music/cn/a.mp3"},
                      {"Song B", "Singer", "/music/b.mp3"},
                      {"Radio", "", "http://radio.example.com/live.mp3"}});
    }
    // Members are built from top to bottom and destroyed in reverse. The transport takes the
    // state, the player and the list, and the main window takes the transport and most of the
    // rest, so each must stay below what it uses.
    SharedState state;
    FakeMediaPlayer player;
    PopupMenus menu;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    FakePlaylistWindow list;
    NoLyrics lyrics;
    NoLibrary library;
    Transport transport{state, player, list.list, {}, CodePage()};
    Skin skin;
    MainWindow main{state,   transport, player, menu,
                    dialogs, shell,     skin,   MainWindowSettings{QStringLiteral("http://example.com/")}};
};

// Inheriting the parts lets a test name them directly, and gtest makes a new fixture object for
// each test, so no state carries over.
struct MainWindowTest : ::testing::Test, MainWindowParts {
    // The control shows the main window's face called face ("I2(3)").
    static bool Shows(const SkinButton *control, QStringView face) {
        return control->faceName() == u"frmMain."_s + face.toString();
    }
};

} // namespace

// Every control acts on a release inside it, never on a press alone or on
// a release after the pointer slid off.
TEST_F(MainWindowTest, ControlsActOnlyWhenReleasedInside) {
    // Starts a track first, so that pausing, changing rows and stopping have something to change.
    transport.PlayTrack(Direction::Current);
    player.finishOpen(100, QStringLiteral("A"), QString());
    // One loop checks all controls, as observe turns each one's effect into a string. The cases
    // share one window and each starts from what the last one left, so the order counts: stop
    // needs a player that is not stopped yet, and minimising comes last.
    const struct {
        const char *name;
        SkinButton *control;
        std::function<QString()> observe;
    } cases[] = {
        {"mute", main.button(0), [&] { return QString::number(player.mute()); }},
        {"play/pause", main.button(2), [&] { return QString::number(player.playState()); }},
        {"next", main.button(5), [&] { return QString::number(transport.currentRow()); }},
        {"previous", main.button(1), [&] { return QString::number(transport.currentRow()); }},
        {"add", main.button(6), [&] { return QString::number(dialogs.asked.size()); }},
        {"search", main.button(9), [&] { return QString::number(library.searches.size()); }},
        {"playlist", main.playlistButton(), [&] { return QString::number(list.widget.isVisible()); }},
        {"order", main.orderSwitch(), [&] { return QString::number(transport.sequentialOrder()); }},
        {"stop", main.button(4), [&] { return QString::number(player.playState()); }},
        {"minimise", main.button(10), [&] { return QString::number(main.isMinimized()); }},
    };
    for (const auto &c : cases) {
        const QString before = c.observe();
        // Five pixels past the right edge, in the control's own coordinates.
        const QPointF outside(c.control->width() + 5, 2);
        Press(c.control);
        EXPECT_EQ(c.control->look(), SkinButton::Look::Pressed) << c.name;
        Drag(c.control, outside);
        EXPECT_EQ(c.control->look(), SkinButton::Look::Normal) << c.name << ": slid off, not pressed";
        Release(c.control, outside);
        EXPECT_EQ(c.observe(), before) << c.name << ": released outside";
        // The second round stays inside. Observing between press and release proves that the
        // release is what acts.
        Press(c.control);
        EXPECT_EQ(c.observe(), before) << c.name << ": a press alone";
        Release(c.control);
        EXPECT_NE(c.observe(), before) << c.name << ": released inside";
        // The pointer is still over the control after the release, so it goes to the hover look,
        // not back to normal.
        EXPECT_EQ(c.control->look(), SkinButton::Look::Hover) << c.name;
    }
}

// A skin folder's face reaches its control, drawn from the folder's pixels
// at the ratio of what it is painted on: a face drawn for 2x screens shows
// every one of its pixels there.
TEST(MainWindowSkin, AFolderFaceDressesThePlayButtonAtOneAndTwoTimes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // At 15 twips to the pixel, 465 by 480 twips is 31 by 32 pixels, so the face below is 62 by
    // 64.
    const QSize button = TwipsRect(120, 1425, 465, 480).size();
    QImage stripes(button * 2, QImage::Format_ARGB32);
    // Columns one pixel wide, red and blue in turn, have no green in them. Any scaling or
    // smoothing would mix neighbours and show up in the exact comparison at 2x.
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
    // The file name is the full face name with .png added, and it is written before the skin is
    // built from the folder.
    ASSERT_TRUE(stripes.save(dir.filePath(u"frmMain.I2(3).png"_s)));

    MainWindowParts parts(dir.path());
    SkinButton *play = parts.main.button(2);
    parts.transport.PlayTrack(Direction::Current);
    parts.player.finishOpen(100, QStringLiteral("A"), QString());
    ASSERT_EQ(play->faceName(), u"frmMain.I2(3)"_s) << "playing: the pause face";
    for (qreal dpr : {1.0, 2.0}) {
        // The image is sized in device pixels, and the ratio set on it lets render() draw in the
        // button's logical size.
        QImage shown(play->size() * dpr, QImage::Format_ARGB32);
        shown.setDevicePixelRatio(dpr);
        shown.fill(Qt::transparent);
        play->render(&shown);
        const QRgb mid = shown.pixel(shown.width() / 2, shown.height() / 2);
        EXPECT_EQ(qGreen(mid), 0) << dpr;
        // At 1x two columns share a pixel and may blend. Half red and half blue still add up to
        // about 255, so the limit of 200 holds for a blend and for a pure column.
        EXPECT_GT(qRed(mid) + qBlue(mid), 200) << dpr << ": the folder's face, not the default";
        if (dpr == 2.0) {
            // At 2x the image is as wide as the face, so the columns must match one to one.
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_EQ(shown.pixel(x, 10), stripes.pixel(x, 10)) << "column " << x << " at 2x";
        }
    }
    parts.main.clickButton(MainWindow::Button::Stop);
    EXPECT_EQ(play->faceName(), u"frmMain.I2(2)"_s) << "stopped: the play face";
}

TEST_F(MainWindowTest, LoadMakesTheFoldersThePromptAndTheStartMode) {
    // The folder starts empty, so both subfolders must come from Load.
    QTemporaryDir home;
    main.Load(home.path());
    EXPECT_TRUE(QDir(home.path()).exists(QStringLiteral("Download")));
    EXPECT_TRUE(QDir(home.path()).exists(QStringLiteral("Lrc")));
    EXPECT_EQ(main.searchBox()->text(), QStringLiteral("输入歌名、歌手..."));
    EXPECT_EQ(transport.playMode(), PlayMode::ListLoop);
    EXPECT_EQ(menu.modeActions()[3]->text(), QStringLiteral("列表循环"));
    // The mode has one source: a check mark is what it shows, never what it
    // reads back.
    menu.modeActions()[4]->setChecked(true);
    // Entry 3 is list loop. Loading again with entry 4 checked must still give list loop.
    main.Load(home.path());
    EXPECT_EQ(transport.playMode(), PlayMode::ListLoop);
}

TEST_F(MainWindowTest, PlayButtonWithNothingSelectedStartsTheCurrentRow) {
    // Row 1 is Song B, so the URL checked below tells the current row from the first one.
    transport.setCurrentRow(1);
    main.clickButton(MainWindow::Button::PlayPause);
    EXPECT_EQ(player.URL(), QStringLiteral("/music/b.mp3"));
    // Finishes the fake player's opening, so the next click meets a playing media and pauses it.
    player.finishOpen(100, QStringLiteral("B"), QString());
    main.clickButton(MainWindow::Button::PlayPause); // playing: pause
    EXPECT_EQ(player.playState(), MediaPlayer::Paused);
    EXPECT_TRUE(Shows(main.button(2), u"I2(2)"));
    // Cleared by hand, so that the resume must be what sets it again.
    state.TrackChanged = false;
    main.clickButton(MainWindow::Button::PlayPause); // paused: resume, and the next tick refreshes the row
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    EXPECT_TRUE(state.TrackChanged);
}

TEST_F(MainWindowTest, StopSwitchesTheMonitorOffSoNoFollowUpStarts) {
    transport.PlayTrack(Direction::Current);
    player.finishOpen(100, QStringLiteral("A"), QString());
    // Moves the knob away from its start, or its place at 240 after the stop would prove nothing.
    main.seekKnob()->setTwipsLeft(2000);
    main.clickButton(MainWindow::Button::Stop);
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    // With the timer off no tick runs, so nothing goes on to the next row by itself.
    EXPECT_FALSE(transport.monitor().tickTimer().isActive());
    EXPECT_EQ(main.seekKnob()->twipsLeft(), 240);
    EXPECT_EQ(main.seekFill()->twipsWidth(), 135);
    EXPECT_EQ(player.URL(), QStringLiteral("/music/cn/a.mp3")) << "play after stop starts it again";
}

TEST_F(MainWindowTest, AddButtonAsksForOneFileAndAddsIt) {
    // One answer for two clicks: the first gets this path, the second finds the queue empty.
    dialogs.openAnswers.enqueue(QStringLiteral("/music/new.mp3"));
    Click(main.button(6));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("添加单个音乐文件"));
    EXPECT_EQ(dialogs.asked[0].text, MediaFileFilterText());
    EXPECT_EQ(list.added, QStringList{QStringLiteral("/music/new.mp3")});
    // No answer left: cancelled.
    Click(main.button(6));
    EXPECT_EQ(list.added.size(), 1);
}

TEST_F(MainWindowTest, PressingAPlayButtonLetsThePlayerGetReady) {
    // Nothing is released here, so no command runs. Play and next each prepare the player on the
    // press alone, which makes 2.
    Press(main.button(2));
    Press(main.button(5));
    Press(main.button(6)); // adding a file plays nothing
    EXPECT_EQ(player.prepares(), 2);
}

TEST_F(MainWindowTest, ButtonFacesFollowPressHoverAndTheBackground) {
    transport.PlayTrack(Direction::Current);
    // A row started anywhere (a double-click, next, MPRIS) shows the playing face at once.
    EXPECT_TRUE(Shows(main.button(2), u"I2(3)"));
    player.finishOpen(100, QStringLiteral("A"), QString());
    // In the face names I2 is normal, I3 pressed and I4 hover, with the button's index in
    // brackets. The play button is the exception: 2 is its play face and 3 its pause face.
    // Pressing the previous button also puts the play button in its pressed face.
    Press(main.button(1));
    EXPECT_TRUE(Shows(main.button(1), u"I3(1)"));
    EXPECT_TRUE(Shows(main.button(2), u"I3(3)")) << "a media is open: the pressed pause face";
    Release(main.button(1));
    Hover(main.button(2));
    EXPECT_TRUE(Shows(main.button(2), u"I4(3)"));
    // Pressing add changes that button alone; the play button keeps the hover face it had.
    Press(main.button(6));
    EXPECT_TRUE(Shows(main.button(6), u"I3(6)"));
    EXPECT_TRUE(Shows(main.button(2), u"I4(3)")) << "adding a file is no transport command";
    Press(main.seekKnob(), {0, 5});
    EXPECT_TRUE(Shows(main.seekKnob(), u"P1(2)"));
    Drag(main.seekKnob(), {200, 5});
    EXPECT_TRUE(Shows(main.seekKnob(), u"P1(2)")) << "dragged: pressed, wherever the pointer is";
    Release(main.seekKnob(), {200, 5});
    // A move over the background puts the buttons and the knob back to normal, though add was
    // pressed and never released.
    Hover(main.background(), {150, 60});
    // Button 2 is checked on its own below, since it shows face 3 while playing.
    for (int i : {0, 1, 4, 5, 6, 8, 9, 10})
        EXPECT_TRUE(Shows(main.button(i), u"I2(%1)"_s.arg(i))) << i;
    EXPECT_TRUE(Shows(main.button(2), u"I2(3)")) << "playing: the normal pause face";
    EXPECT_TRUE(Shows(main.seekKnob(), u"P1(1)"));
    EXPECT_TRUE(Shows(main.playlistButton(), u"listShow(0)"));
    // The face names what a click would do next: with the list open it offers to hide it.
    main.TogglePlaylist();
    EXPECT_TRUE(Shows(main.playlistButton(), u"listHide(0)"));
}

TEST_F(MainWindowTest, VolumeKnobDragSnapsAndSetsTheTooltip) {
    QWidget *knob = main.volumeKnob();
    Press(knob, {0, 5});
    // The press was at x 0, so the distance dragged is the distance moved. 775 twips right of 2880
    // asks for 3655, and the knob snaps on to 3690.
    Drag(knob, {(3655 - 2880) / 15.0, 5});
    EXPECT_EQ(main.volumeKnob()->twipsLeft(), 3690);
    EXPECT_EQ(player.volume(), 100) << "166 is asked; the player keeps 100";
    // The log keeps the volume as asked, before the player limits it.
    EXPECT_TRUE(player.commands().contains(QStringLiteral("volume 166")));
    EXPECT_EQ(knob->toolTip(), QStringLiteral("音量：166%"));
    // This goes far past the left end, so the knob stops at 2360, where the volume is 0.
    Drag(knob, {-2000 / 15.0, 5});
    EXPECT_EQ(main.volumeKnob()->twipsLeft(), 2360);
    EXPECT_EQ(knob->toolTip(), QStringLiteral("音量：0%"));
    EXPECT_EQ(main.volumeFill()->twipsWidth(), 10);
}

TEST_F(MainWindowTest, SeekKnobMovesOnlyWhilePlayingAndSeeksOnRelease) {
    QWidget *knob = main.seekKnob();
    Press(knob, {0, 5});
    // 100 pixels are 1500 twips, which would put the knob at 1740 if it moved.
    Drag(knob, {100, 5});
    EXPECT_EQ(main.seekKnob()->twipsLeft(), 240) << "stopped: the knob does not move";
    Release(knob);
    EXPECT_TRUE(player.commands().filter(QStringLiteral("seek")).isEmpty());

    transport.PlayTrack(Direction::Current);
    player.finishOpen(200, QStringLiteral("A"), QString());
    Press(knob, {0, 5});
    EXPECT_TRUE(transport.monitor().seekDragging());
    // 120 pixels are 1800 twips, which takes the knob from 240 to 2040. The fill follows it to
    // 2040 + 20 - 270 = 1790.
    Drag(knob, {1800 / 15.0, 5});
    EXPECT_EQ(main.seekKnob()->twipsLeft(), 2040);
    EXPECT_EQ(main.seekFill()->twipsWidth(), 2040 + 20 - 270);
    Release(knob);
    EXPECT_FALSE(transport.monitor().seekDragging());
    // The knob travels 3600 twips for a whole track. 1800 of them are half, so releasing it seeks
    // to 100 s of 200.
    EXPECT_NEAR(player.currentPosition(), 100, 1e-9);
}

// Minimised or hidden from the tray, no window of the player stays on
// screen; each comes back as it was, a hidden one stays hidden.
TEST_F(MainWindowTest, MinimiseAndHideTakeEveryWindowAlongAndBringEachBack) {
    // Each case gives a way to leave the screen, the way back, and which of the three windows were
    // open before.
    const struct {
        const char *how;
        std::function<void()> away, back;
        bool listShown, lyricsShown, libraryShown;
    } cases[] = {
        {"minimise button", [&] { main.clickButton(MainWindow::Button::Minimise); },
         [&] { main.showNormal(); }, true, true, true},
        {"minimise, list hidden", [&] { main.clickButton(MainWindow::Button::Minimise); },
         [&] { main.showNormal(); }, false, true, false},
        {"hidden (the tray)", [&] { main.hide(); }, [&] { main.show(); }, true, false, true},
        {"minimised by the desktop", [&] { main.setWindowState(Qt::WindowMinimized); },
         [&] { main.setWindowState(Qt::WindowNoState); }, true, true, false},
    };
    // The cases start from a visible main window, and each one's way back leaves it visible for
    // the next.
    main.show();
    for (const auto &c : cases) {
        // Set anew for each case, as the last one left its own windows open.
        list.widget.setVisible(c.listShown);
        lyrics.w.setVisible(c.lyricsShown);
        library.w.setVisible(c.libraryShown);
        c.away();
        EXPECT_FALSE(list.widget.isVisible()) << c.how;
        EXPECT_FALSE(lyrics.w.isVisible()) << c.how;
        EXPECT_FALSE(library.w.isVisible()) << c.how;
        c.back();
        EXPECT_TRUE(main.isVisible() && !main.isMinimized()) << c.how;
        EXPECT_EQ(list.widget.isVisible(), c.listShown) << c.how;
        EXPECT_EQ(lyrics.w.isVisible(), c.lyricsShown) << c.how;
        EXPECT_EQ(library.w.isVisible(), c.libraryShown) << c.how;
        // The button must agree with the restored list, or the next click on it would go the wrong
        // way.
        EXPECT_EQ(main.playlistButton()->isToggled(), c.listShown) << c.how;
    }
}

TEST_F(MainWindowTest, TheAboutIconOpensTheHomePage) {
    // The address is the one the fixture hands over in MainWindowSettings.
    Click(main.aboutIcon());
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("http://example.com/")});
}

// Space, the arrows and Ctrl+O act from whichever window of the player is
// active; a text box that takes the key keeps it.
TEST_F(MainWindowTest, KeysReachTheTransportFromEveryWindow) {
    main.show();
    lyrics.w.show();
    transport.PlayTrack(Direction::Current);
    player.finishOpen(100, QStringLiteral("A"), QString());
    // The middle of the track leaves room both ways. Each window moves 5 s on and 10 s back, so
    // the three of them end at 35 s.
    player.setCurrentPosition(50);
    // The cast gives the list one element type. Without it the first entry would be a MainWindow
    // pointer and the loop would not compile.
    for (QWidget *window : {static_cast<QWidget *>(&main), &list.widget, &lyrics.w}) {
        const std::string name = window == &main ? "main" : window == &lyrics.w ? "lyrics" : "playlist";
        window->activateWindow();
        // The desktop activates a window some time after the request, so the keys wait until it
        // has happened.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << name;
        const double at = player.currentPosition();
        QTest::keyClick(window, Qt::Key_Right);
        EXPECT_NEAR(player.currentPosition(), at + 5, 1e-9) << name;
        QTest::keyClick(window, Qt::Key_Left);
        QTest::keyClick(window, Qt::Key_Left);
        EXPECT_NEAR(player.currentPosition(), at - 5, 1e-9) << name;
        QTest::keyClick(window, Qt::Key_Space);
        EXPECT_EQ(player.playState(), MediaPlayer::Paused) << name;
        QTest::keyClick(window, Qt::Key_Space);
        EXPECT_EQ(player.playState(), MediaPlayer::Playing) << name;
        // Each window adds one more dialog to the log, so the count is compared with the one just
        // before the key.
        const qsizetype asked = dialogs.asked.size();
        QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(dialogs.asked.size(), asked + 1) << name << ": Ctrl+O asks for a file";
    }
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.searchBox()->setFocus();
    main.searchBox()->clear();
    // The space is sent to a focused text box, so it must end up in the text and not pause the
    // player.
    QTest::keyClicks(main.searchBox(), QStringLiteral("a b"));
    EXPECT_EQ(main.searchBox()->text(), QStringLiteral("a b"));
    EXPECT_EQ(player.playState(), MediaPlayer::Playing) << "a space typed into the search box stays there";

    // The box has the keys at start but shows its prompt: nobody is typing
    // there yet, so Space and the arrows are the player's.
    new SearchBox(main.searchBox(), library); // as the program attaches it
    main.searchBox()->clear();
    // With its prompt showing, the box counts as empty even though it has the focus and holds
    // text.
    main.searchBox()->setText(SearchBox::prompt());
    const double at = player.currentPosition();
    QTest::keyClick(main.searchBox(), Qt::Key_Space);
    EXPECT_EQ(player.playState(), MediaPlayer::Paused);
    QTest::keyClick(main.searchBox(), Qt::Key_Right);
    EXPECT_NEAR(player.currentPosition(), at + 5, 1e-9);
    // The unchanged prompt shows that neither key got into the box.
    EXPECT_EQ(main.searchBox()->text(), SearchBox::prompt());
    QTest::keyClicks(main.searchBox(), QStringLiteral("x"));
    EXPECT_EQ(main.searchBox()->text(), QStringLiteral("x")) << "a letter still replaces the prompt";
}

TEST_F(MainWindowTest, ASeekBarClickSeeksThereAndAPausedSeekMovesTheKnob) {
    transport.PlayTrack(Direction::Current);
    player.finishOpen(360, QStringLiteral("A"), QString());
    // The knob's middle goes where the bar was pressed: knob left 1440 is a third in.
    const double pressAt = (1440 + 150 - main.seekBar()->twipsLeft()) / 15.0;
    // The seek happens on the press here, unlike a knob drag, which waits for the release.
    Press(main.seekBar(), {pressAt, 5});
    // Knob left 1440 is 1200 twips from the start at 240. That is a third of the 3600 twips of
    // travel, and a third of 360 s is 120 s.
    EXPECT_NEAR(player.currentPosition(), 120, 1e-6);
    EXPECT_NEAR(main.seekKnob()->twipsLeft(), 1440, 1e-6);
    Release(main.seekBar(), {pressAt, 5});

    main.clickButton(MainWindow::Button::PlayPause);
    ASSERT_EQ(player.playState(), MediaPlayer::Paused);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_Right);
    EXPECT_NEAR(player.currentPosition(), 125, 1e-6);
    // 125 s of 360 is 1250 twips of travel, so the knob stands at 1490.
    EXPECT_NEAR(main.seekKnob()->twipsLeft(), seek::KnobFor(125, 360), 1e-6)
        << "paused: the knob follows the seek";
    Press(main.seekKnob(), {0, 5});
    // 100 pixels add 1500 twips, from 1490 to 2990. That is 2750 of 3600, so the release seeks to
    // 275 s.
    Drag(main.seekKnob(), {100, 5});
    Release(main.seekKnob(), {100, 5});
    EXPECT_NEAR(main.seekKnob()->twipsLeft(), seek::KnobFor(125, 360) + 1500, 1e-6)
        << "paused: the knob drags";
    EXPECT_NEAR(player.currentPosition(), seek::PositionFor(main.seekKnob()->twipsLeft(), 360), 1e-6);
}

TEST_F(MainWindowTest, TheWheelOverTheMainWindowTurnsTheVolume) {
    // Sent to the window: a real wheel over a button reaches it too, as the
    // buttons leave wheel events to their window.
    auto wheel = [&](QWidget *over, int notches) {
        // Qt reports a wheel notch as 120 units of vertical angle; the pixel delta stays empty.
        QWheelEvent e(QPointF(2, 2), over->mapToGlobal(QPointF(2, 2)), {}, QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &e);
    };
    // A known start for the steps below, where a notch is 5 percent. From 50, +20 notches would
    // give 150 and stop at 100; -30 would then go below zero and stop at 0.
    main.setVolumePercent(50);
    const struct {
        QWidget *over;
        int notches, level;
    } steps[] = {
        {&main, 1, 55},  {&main, 2, 65}, {&main, -3, 50}, {&main, 20, 100}, // up to 100 %
        {&main, -30, 0},
    };
    for (const auto &s : steps) {
        wheel(s.over, s.notches);
        EXPECT_EQ(player.volume(), s.level) << s.notches;
        // The player limits itself to 100, but the knob can stand higher, as a drag shows.
        // Checking the knob proves that the wheel itself stops at 100.
        EXPECT_EQ(volume::VolumeFor(main.volumeKnob()->twipsLeft()), s.level) << "the knob shows it";
    }
}

TEST_F(MainWindowTest, ShutdownSavesTheListAndReportsAFailureOnlyWhenTheUserClosed) {
    // The fake list fails each save from here on but still counts the attempt.
    list.saveOk = false;
    main.Shutdown(MainWindow::CloseReason::Session);
    EXPECT_EQ(list.saves, 1);
    EXPECT_TRUE(Messages(dialogs).isEmpty()) << "at logout or on a signal only stderr hears of it";
    // The first call already did the work, so a second one must not write the list again, even
    // with another reason.
    main.Shutdown(MainWindow::CloseReason::User);
    EXPECT_EQ(list.saves, 1) << "runs once";
}

TEST_F(MainWindowTest, CloseButtonSavesAndTellsTheUserWhenTheListCannotBeWritten) {
    list.saveOk = false;
    main.show();
    // Button 8 closes the window. This way out counts as the user's own, so the failed save is
    // shown in a message box.
    Click(main.button(8));
    EXPECT_EQ(list.saves, 1);
    const QStringList messages = Messages(dialogs);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("播放列表保存失败"))) << messages[0].toStdString();
    // The reason the list gave for the failure is passed on to the user along with the general
    // message.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("磁盘已满")));
}
