#include "FakeMediaPlayer.h"
#include "MainTestSupport.h"
#include "core/Twips.h"
#include "list/MediaRow.h"
#include "mainwindow/PopupMenus.h"
#include "mainwindow/MainWindow.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/picture/PictureElement.h"
#include "playback/Transport.h"
#include "skin/Skin.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vireon;
using vireon::test::FakePlaylistWindow;

namespace {

// The texts of the message boxes shown.
QStringList Messages(const ScriptedDialogs &dialogs) {
    QStringList out;
    for (const ScriptedDialogs::Asked &a : dialogs.asked)
        if (a.kind == u"message")
            out << a.text;
    return out;
}

struct RecordingShell : Shell {
    QStringList opened;
    bool openUrl(const QString &address) override {
        opened << address;
        return true;
    }
};

struct NoLyrics : LyricsInterface {
    QWidget w;
    QWidget *window() override { return &w; }
    bool editorOpen() const override { return false; }
    void hideEditor() override {}
    void lyricStep(double) override {}
};

struct NoLibrary : LibraryInterface {
    QWidget w;
    QStringList searches;
    QWidget *window() override { return &w; }
    void search(const QString &text) override { searches << text; }
};

void Send(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF pos) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void Press(QWidget *w, QPointF pos = {2, 2}) {
    Send(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, pos);
}
void Drag(QWidget *w, QPointF pos) { Send(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, pos); }
void Hover(QWidget *w, QPointF pos = {2, 2}) { Send(w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, pos); }
void Release(QWidget *w, QPointF pos = {2, 2}) {
    Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, pos);
}
void Click(QWidget *w) {
    Press(w);
    Release(w);
}

struct MainWindowTest : ::testing::Test {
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

    void SetUp() override {
        main.setWindows(&list, &lyrics, &library);
        list.addRows({{"Song A", "Singer", "/music/cn/a.mp3"},
                      {"Song B", "Singer", "/music/b.mp3"},
                      {"Radio", "", "http://radio.example.com/live.mp3"}});
    }
    bool Shows(PictureElement *element, char set, int index) {
        return element->picture().cacheKey() == main.holder(set, index)->picture().cacheKey();
    }
};

} // namespace

TEST_F(MainWindowTest, ControlsSitAtTheirPlaces) {
    EXPECT_EQ(main.size(), QSize(300, 128));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vireon ver1.0"));
    const struct {
        QWidget *w;
        QRect rect;
    } cases[] = {
        {main.button(2), TwipsRect(120, 1425, 465, 480)},
        {main.button(4), TwipsRect(620, 1500, 315, 330)},
        {main.button(1), TwipsRect(1000, 1500, 345, 345)},
        {main.button(5), TwipsRect(1440, 1500, 345, 345)},
        {main.button(0), TwipsRect(1800, 1500, 345, 345)},
        {main.button(9), TwipsRect(4035, 400, 315, 240)},
        {main.button(8), TwipsRect(4250, 100, 165, 165)},
        {main.button(10), TwipsRect(3780, 120, 165, 165)},
        {main.seekKnob(), TwipsRect(240, 1200, 300, 150)},
        {main.volumeKnob(), TwipsRect(2880, 1560, 180, 195)},
        {main.searchBox(), TwipsRect(2230, 420, 1800, 220)},
        {main.playlistButton(), TwipsRect(4130, 1500, 315, 315)},
        {main.statusLabel(), TwipsRect(960, 840, 3420, 180)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.w->geometry(), c.rect) << c.w->toolTip().toStdString();
    EXPECT_EQ(main.button(2)->toolTip(), QStringLiteral("播放"));
    EXPECT_EQ(main.volumeKnob()->toolTip(), QStringLiteral("音量控制"));
    EXPECT_TRUE(transport.sequentialOrder()) << "the order switch starts sequential";
    EXPECT_FALSE(main.button(3)) << "there is no button 3";
}

TEST_F(MainWindowTest, LoadMakesTheFoldersThePromptAndTheStartMode) {
    QTemporaryDir home;
    main.Load(home.path());
    EXPECT_TRUE(QDir(home.path()).exists(QStringLiteral("Download")));
    EXPECT_TRUE(QDir(home.path()).exists(QStringLiteral("Lrc")));
    EXPECT_EQ(main.searchBox()->text(), QStringLiteral("输入歌名、歌手..."));
    EXPECT_EQ(state.PlayMode, PlayMode::ListLoop);
    EXPECT_EQ(menu.modeActions()[3]->text(), QStringLiteral("列表循环"));
    // The last checked item wins.
    menu.modeActions()[4]->setChecked(true);
    main.Load(home.path());
    EXPECT_EQ(state.PlayMode, PlayMode::Random);
}

TEST_F(MainWindowTest, PlayButtonWithNothingSelectedStartsTheCurrentRow) {
    state.CurrentIndex = 1;
    main.clickButton(MainWindow::Button::PlayPause);
    EXPECT_EQ(player.URL(), QStringLiteral("/music/b.mp3"));
    player.finishOpen(100, QStringLiteral("B"), QString());
    main.clickButton(MainWindow::Button::PlayPause); // playing: pause
    EXPECT_EQ(player.playState(), MediaPlayer::Paused);
    EXPECT_TRUE(Shows(main.button(2), '2', 2));
    state.TrackChanged = false;
    main.clickButton(MainWindow::Button::PlayPause); // paused: resume, and the next tick refreshes the row
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    EXPECT_TRUE(state.TrackChanged);
}

TEST_F(MainWindowTest, StopSwitchesTheMonitorOffSoNoFollowUpStarts) {
    transport.PlayTrack(Direction::Current);
    player.finishOpen(100, QStringLiteral("A"), QString());
    main.seekKnob()->setTwipsLeft(2000);
    main.clickButton(MainWindow::Button::Stop);
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_FALSE(transport.monitor().tickTimer().isActive());
    EXPECT_EQ(main.seekKnob()->twipsLeft(), 240);
    EXPECT_EQ(main.seekFill()->twipsWidth(), 135);
    EXPECT_EQ(player.URL(), QStringLiteral("/music/cn/a.mp3")) << "play after stop starts it again";
}

TEST_F(MainWindowTest, AddButtonAsksForOneFileAndAddsIt) {
    dialogs.openAnswers.enqueue(QStringLiteral("/music/new.mp3"));
    Click(main.button(6));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("添加单个音乐文件"));
    EXPECT_EQ(dialogs.asked[0].text, QString::fromUtf16(MediaFileFilter));
    EXPECT_EQ(list.added, QStringList{QStringLiteral("/music/new.mp3")});
    // No answer left: cancelled.
    Click(main.button(6));
    EXPECT_EQ(list.added.size(), 1);
}

TEST_F(MainWindowTest, PressingAPlayButtonLetsThePlayerGetReady) {
    Press(main.button(2));
    Press(main.button(5));
    Press(main.button(6)); // adding a file plays nothing
    EXPECT_EQ(player.prepares(), 2);
}

TEST_F(MainWindowTest, ButtonFacesFollowPressHoverAndTheBackground) {
    transport.PlayTrack(Direction::Current);
    // A row started anywhere (a double-click, next, MPRIS) shows the playing face at once.
    EXPECT_TRUE(Shows(main.button(2), '2', 3));
    player.finishOpen(100, QStringLiteral("A"), QString());
    Press(main.button(1));
    EXPECT_TRUE(Shows(main.button(1), '3', 1));
    EXPECT_TRUE(Shows(main.button(2), '3', 3)) << "a media is open: the pressed pause face";
    Hover(main.button(2));
    EXPECT_TRUE(Shows(main.button(2), '4', 3));
    Press(main.button(6));
    EXPECT_TRUE(Shows(main.button(6), '3', 6));
    Hover(main.background(), {150, 60});
    EXPECT_TRUE(Shows(main.button(1), '2', 1));
    EXPECT_TRUE(Shows(main.button(6), '2', 6));
    EXPECT_TRUE(Shows(main.button(2), '2', 3)) << "playing: the normal pause face";
}

TEST_F(MainWindowTest, VolumeKnobDragSnapsAndSetsTheTooltip) {
    QWidget *knob = main.volumeKnob();
    Press(knob, {0, 5});
    Drag(knob, {(3655 - 2880) / 15.0, 5});
    EXPECT_EQ(main.volumeKnob()->twipsLeft(), 3690);
    EXPECT_EQ(player.volume(), 100) << "166 is asked; the player keeps 100";
    EXPECT_TRUE(player.commands().contains(QStringLiteral("volume 166")));
    EXPECT_EQ(knob->toolTip(), QStringLiteral("音量：166%"));
    Drag(knob, {-2000 / 15.0, 5});
    EXPECT_EQ(main.volumeKnob()->twipsLeft(), 2360);
    EXPECT_EQ(knob->toolTip(), QStringLiteral("音量：0%"));
    EXPECT_EQ(main.volumeFill()->twipsWidth(), 10);
}

TEST_F(MainWindowTest, SeekKnobMovesOnlyWhilePlayingAndSeeksOnRelease) {
    QWidget *knob = main.seekKnob();
    Press(knob, {0, 5});
    Drag(knob, {100, 5});
    EXPECT_EQ(main.seekKnob()->twipsLeft(), 240) << "stopped: the knob does not move";
    Release(knob);
    EXPECT_TRUE(player.commands().filter(QStringLiteral("seek")).isEmpty());

    transport.PlayTrack(Direction::Current);
    player.finishOpen(200, QStringLiteral("A"), QString());
    Press(knob, {0, 5});
    EXPECT_TRUE(transport.monitor().seekDragging());
    Drag(knob, {1800 / 15.0, 5});
    EXPECT_EQ(main.seekKnob()->twipsLeft(), 2040);
    EXPECT_EQ(main.seekFill()->twipsWidth(), 2040 + 20 - 270);
    Release(knob);
    EXPECT_FALSE(transport.monitor().seekDragging());
    EXPECT_NEAR(player.currentPosition(), 100, 1e-9);
}

TEST_F(MainWindowTest, MinimiseHidesThePlaylistAndTheAboutIconOpensTheHomePage) {
    list.widget.show();
    main.clickButton(MainWindow::Button::Minimise);
    EXPECT_FALSE(list.widget.isVisible());
    Click(main.aboutIcon());
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("http://example.com/")});
}

TEST_F(MainWindowTest, ShutdownSavesTheListAndReportsAFailureOnlyWhenTheUserClosed) {
    list.saveOk = false;
    main.Shutdown(MainWindow::CloseReason::Session);
    EXPECT_EQ(list.saves, 1);
    EXPECT_TRUE(Messages(dialogs).isEmpty()) << "at logout or on a signal only stderr hears of it";
    main.Shutdown(MainWindow::CloseReason::User);
    EXPECT_EQ(list.saves, 1) << "runs once";
}

TEST_F(MainWindowTest, CloseButtonSavesAndTellsTheUserWhenTheListCannotBeWritten) {
    list.saveOk = false;
    main.show();
    Click(main.button(8));
    EXPECT_EQ(list.saves, 1);
    const QStringList messages = Messages(dialogs);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("播放列表保存失败"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("磁盘已满")));
}
