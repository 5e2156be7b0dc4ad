// SPDX-License-Identifier: GPL-3.0-or-later
// The whole player in-process, with the player module on generated one-second
// tracks, under Xvfb and a private D-Bus session.
#include "WholePlayer.h"
#include "core/Twips.h"
#include "lyrics/LyricTextBox.h"
#include "lyrics/LyricsWindow.h"
#include "platform/MediaPlayer.h"
#include "platform/picture/PictureElement.h"
#include "playback/PlaybackMonitor.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeView>
#include <cstdio>
#include <gtest/gtest.h>

using namespace vireon;
using vireon::test::Media;

namespace {

struct PlayerIntegration : test::WholePlayer {
    // titles and artists, where given, stand in the rows; else the file names.
    void start(const QStringList &files, const Settings &settings = {}, const QStringList &titles = {},
               const QStringList &artists = {}) {
        launch(files, settings, titles, artists);
        QTest::qWait(300); // past the first frame
        // The player module waits for the first play: at rest the program stays small.
        if (!settings.resumePosition) {
            ASSERT_FALSE(app->player().loadRequested()) << "the player module loads on the first play only";
        }
    }
    // Ends the session as logging out does, and forgets it.
    void end() {
        app->main().Shutdown(MainWindow::CloseReason::Session);
        app.reset();
        started.clear();
    }
};

} // namespace

// The settings file's [sound] keys are what the engine is made with.
TEST_F(PlayerIntegration, TheSoundSettingsAreHandedToThePlayer) {
    Settings settings;
    settings.replayGain = QStringLiteral("album");
    settings.soundDevice = QStringLiteral("alsa_output.usb-speakers");
    start({Media("track1.mp3")}, settings);
    EXPECT_EQ(app->player().options().replayGain, u"album");
    EXPECT_EQ(app->player().options().device, u"alsa_output.usb-speakers");
}

TEST_F(PlayerIntegration, WindowsShowDockedAndFoldersExist) {
    start({Media("track1.mp3")});
    EXPECT_TRUE(QDir(home.path()).exists(QStringLiteral("Download")));
    EXPECT_TRUE(QDir(home.path()).exists(QStringLiteral("Lrc")));
    ASSERT_TRUE(waitFor([&] { return app->listWindow().isVisible(); }));
    // Docked means the same left edge and width, with the list's top directly at the main window's
    // bottom: a main window at y 100 with height 200 puts the list at y 300.
    EXPECT_EQ(app->listWindow().x(), app->main().x());
    EXPECT_EQ(app->listWindow().y(), app->main().y() + app->main().height());
    EXPECT_EQ(app->listWindow().width(), app->main().width());
    EXPECT_EQ(app->listControl().ItemCount(), 1);
}

TEST_F(PlayerIntegration, ListLoopPlaysEveryRowAndWrapsToTheFirst) {
    start({Media("track1.mp3"), Media("track2.mp3"), Media("track3.mp3")});
    ASSERT_EQ(app->transport().playMode(), PlayMode::ListLoop);
    QList<int> states;
    QObject::connect(&app->player(), &MediaPlayer::playStateChanged, [&](int s) { states << s; });
    app->transport().PlayTrack(Direction::Current);
    ASSERT_TRUE(waitFor([&] { return started.size() >= 4; }, 30000)) << started.size();
    EXPECT_EQ(started.mid(0, 4), (QList<int>{0, 1, 2, 0}));
    // Each next track was queued ahead: the player went on without a stop.
    EXPECT_FALSE(states.contains(MediaPlayer::Stopped)) << states.size();
    EXPECT_EQ(app->listControl().ItemState(0), RowPlaying);
    EXPECT_EQ(app->listControl().ItemState(1), RowNormal);
    EXPECT_EQ(app->listControl().ItemState(2), RowNormal);
    EXPECT_EQ(app->listControl().CellText(1, 2), QStringLiteral("Track 2"))
        << "the row took the media's title";
    EXPECT_EQ(app->listControl().CellText(1, 4), QStringLiteral("Tester"));
    EXPECT_EQ(app->listControl().CellText(1, 6), QStringLiteral("00:01"));
}

TEST_F(PlayerIntegration, SequentialStopsAfterTheLastRow) {
    start({Media("track1.mp3"), Media("track2.mp3")});
    app->transport().setPlayMode(PlayMode::Sequential);
    app->transport().setCurrentRow(1);
    app->transport().PlayTrack(Direction::Current);
    ASSERT_TRUE(waitFor([&] { return !started.isEmpty(); }));
    ASSERT_TRUE(waitFor([&] {
        return app->player().playState() == MediaPlayer::Stopped &&
               !app->transport().monitor().tickTimer().isActive();
    }));
    QTest::qWait(800); // nothing follows
    EXPECT_EQ(started, QList<int>{1});
    EXPECT_EQ(app->main().statusLabel()->text(), QStringLiteral("停止播放"));
    EXPECT_EQ(app->main().timeLabel()->text(), QStringLiteral("00:00"));
    EXPECT_EQ(app->main().seekKnob()->twipsLeft(), 240);
    // With no pointer over the window, the play button shows the play face.
    EXPECT_EQ(app->main().button(2)->faceName(), QStringLiteral("frmMain.I2(2)"));
}

namespace {
// The player's windows on screen, the main window's first.
QList<QWidget *> ShownWindows(MainWindow &main) {
    QList<QWidget *> shown;
    if (main.isVisible() && !main.isMinimized())
        shown << &main;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &main && w->isVisible() && w->isWindow() && !qobject_cast<QMenu *>(w))
            shown << w;
    return shown;
}
} // namespace

// At the smallest size the grip allows, the lyrics window still shows the
// current line whole, cuts no line, and leaves no pixel inside its edges
// unskinned.
TEST_F(PlayerIntegration, TheLyricsWindowShowsItsCurrentLineAtItsSmallestSize) {
    QByteArray lrc;
    for (int i = 0; i < 20; ++i)
        lrc += QStringLiteral("[00:%1.%2]第%3行歌词\n")
                   .arg(i / 2, 2, 10, QLatin1Char('0'))
                   .arg(i % 2 ? 50 : 0, 2, 10, QLatin1Char('0'))
                   .arg(i)
                   .toUtf8();
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Lrc")));
    QFile file(home.filePath(QStringLiteral("Lrc/track10s.lrc")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lrc);
    file.close();

    start({Media("track10s.mp3")});
    app->transport().setPlayMode(PlayMode::SinglePlay);
    app->main().ToggleLyrics();
    LyricsWindow *lyrics = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<LyricsWindow *>(w))
            lyrics = l;
    ASSERT_TRUE(lyrics);
    ASSERT_TRUE(waitFor([&] { return lyrics->isVisible(); }));
    lyrics->resize(200, 200);
    app->main().clickButton(MainWindow::Button::PlayPause);
    ASSERT_TRUE(waitFor([&] { return lyrics->store().currentIndex() >= 7; }));
    QTest::qWait(100);

    LyricTextBox *linesBox = lyrics->linesBox(), *currentLineBox = lyrics->currentLineBox();
    const QRect lines = linesBox->geometry(), current = currentLineBox->geometry();
    EXPECT_TRUE(currentLineBox->isVisible());
    const int at = lyrics->store().currentIndex();
    EXPECT_EQ(currentLineBox->lines(), lyrics->store().displayText(at));
    EXPECT_GT(current.height(), currentLineBox->fontMetrics().height());
    EXPECT_GE(current.top(), lines.top());
    EXPECT_LE(current.bottom(), lines.bottom()) << "the current line lies inside linesBox";

    // The next line begins below currentLineBox, and linesBox shows whole lines.
    QTextDocument *doc = linesBox->document();
    const QString nextText = lyrics->store().displayText(at + 1);
    ASSERT_TRUE(nextText.startsWith(QStringLiteral("第"))) << nextText.toStdString();
    const QTextBlock next = doc->find(nextText).block();
    ASSERT_TRUE(next.isValid());
    const int scroll = linesBox->verticalScrollBar()->value();
    const int nextTop = lines.top() + int(doc->documentLayout()->blockBoundingRect(next).top()) - scroll;
    EXPECT_GT(nextTop, current.bottom()) << "the line after the current one is not cut";
    const int spacing = linesBox->fontMetrics().lineSpacing();
    EXPECT_EQ((lines.height() - 2 * int(doc->documentMargin())) % spacing, 0) << "whole lines only";

    // Inside the frame's edges nothing shows the window's plain background.
    const QImage shot = lyrics->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor plain = lyrics->palette().window().color();
    const qreal dpr = shot.devicePixelRatio();
    const QRect inside = TwipsRect(105, 375, 3000 - 225, 3000 - 675);
    int unskinned = 0;
    for (int y = int(inside.top() * dpr); y < int((inside.bottom() + 1) * dpr); ++y)
        for (int x = int(inside.left() * dpr); x < int((inside.right() + 1) * dpr); ++x) {
            const QRgb px = shot.pixel(x, y);
            unskinned += qAlpha(px) == 0 || QColor(px) == plain;
        }
    EXPECT_EQ(unskinned, 0);
}

// Ctrl+F and Delete work from the main window as from the list: the filter
// finds rows by pinyin and initials, Escape shows every row again.
TEST_F(PlayerIntegration, TheKeysFilterByPinyinAndDeleteFromAnyWindow) {
    start({Media("track1.mp3"), Media("track2.mp3"), Media("track3.mp3")}, Settings{},
          {QStringLiteral("晴天"), QStringLiteral("七里香"), QStringLiteral("Yesterday")},
          {QStringLiteral("周杰伦"), QStringLiteral("周杰伦"), QStringLiteral("The Beatles")});
    MainWindow &main = app->main();
    auto *view = qobject_cast<QTreeView *>(app->listControl().widget());
    ASSERT_TRUE(view);
    auto shownRows = [&] {
        QList<int> rows;
        for (int r = 0; r < app->listControl().ItemCount(); ++r)
            if (!view->isRowHidden(r, QModelIndex()))
                rows << r;
        return rows;
    };
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_F, Qt::ControlModifier);
    QLineEdit *box = app->listWindow().filterBox();
    ASSERT_TRUE(waitFor([&] { return box->isVisible() && box->hasFocus(); }));
    const struct {
        const char *typed;
        QList<int> rows;
    } cases[] = {
        {"zjl", {0, 1}}, {"qingtian", {0}}, {"qlx", {1}}, {"beat", {2}}, {"zz", {}}, {"", {0, 1, 2}},
    };
    for (const auto &c : cases) {
        box->clear();
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(shownRows(), c.rows) << c.typed;
    }
    QTest::keyClicks(box, QStringLiteral("qt"));
    ASSERT_EQ(shownRows(), QList<int>{0});
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(shownRows(), (QList<int>{0, 1, 2})) << "Escape ends the filter";

    view->setCurrentIndex(view->model()->index(2, 0));
    ASSERT_TRUE(app->listControl().ItemFlag(2));
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_Delete);
    ASSERT_EQ(app->listControl().ItemCount(), 2);
    EXPECT_EQ(app->listControl().CellText(0, Column::Title), QStringLiteral("晴天"));
    EXPECT_EQ(app->listControl().CellText(1, Column::Title), QStringLiteral("七里香"));
}

TEST_F(PlayerIntegration, MinimiseTakesEveryWindowAlongAndRestoreBringsEachBack) {
    start({Media("track1.mp3")});
    MainWindow &main = app->main();
    main.ToggleLyrics();
    ASSERT_TRUE(waitFor([&] { return ShownWindows(main).size() == 3; })) << "main, playlist and lyrics";
    const QList<QWidget *> before = ShownWindows(main);

    QTest::mouseClick(main.button(10), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return ShownWindows(main).isEmpty(); })) << ShownWindows(main).size();
    main.showNormal();
    ASSERT_TRUE(waitFor([&] { return ShownWindows(main).size() == 3; }));
    EXPECT_EQ(ShownWindows(main), before);

    // A window the user had hidden stays hidden.
    main.TogglePlaylist();
    ASSERT_FALSE(app->listWindow().isVisible());
    QTest::mouseClick(main.button(10), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return ShownWindows(main).isEmpty(); }));
    main.showNormal();
    ASSERT_TRUE(waitFor([&] { return ShownWindows(main).size() == 2; }));
    QTest::qWait(200);
    EXPECT_FALSE(app->listWindow().isVisible());
    EXPECT_EQ(main.playlistButton()->faceName(), QStringLiteral("frmMain.listShow(0)"));
}

// With nothing on screen (minimised, or every window unmapped by the desktop)
// the monitor ticks every two seconds while a track plays far from its end, and
// as before around every start and end: playing goes on from row to row, and
// one-second tracks are each followed. Once a window shows again it ticks as
// before at once.
TEST_F(PlayerIntegration, WithNothingOnScreenTheMonitorTicksSlowerAndPlayingGoesOn) {
    start({Media("track10s.mp3"), Media("track1.mp3"), Media("track2.mp3"), Media("track10s.mp3")});
    MainWindow &main = app->main();
    QTimer &tick = app->transport().monitor().tickTimer();
    app->transport().PlayTrack(Direction::Current);
    ASSERT_TRUE(waitFor([&] { return started.contains(0); }));

    QTest::mouseClick(main.button(10), Qt::LeftButton); // minimise
    ASSERT_TRUE(waitFor([&] { return tick.interval() == PlaybackMonitor::HiddenTickMs; }));
    ASSERT_TRUE(waitFor([&] { return started.contains(3); }, 30000)) << "the list plays on while hidden";
    EXPECT_EQ(started, (QList<int>{0, 1, 2, 3})) << "every short track was followed";
    ASSERT_TRUE(waitFor([&] { return tick.interval() == PlaybackMonitor::HiddenTickMs; }));
    main.showNormal();
    ASSERT_TRUE(waitFor([&] { return tick.interval() == PlaybackMonitor::ShownTickMs; }));

    // A desktop that unmaps every window (another workspace): the same.
    QProcess xdo;
    xdo.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("for w in $(xdotool search --onlyvisible --pid %1); do xdotool windowunmap $w; done")
             .arg(QCoreApplication::applicationPid())});
    ASSERT_TRUE(xdo.waitForFinished(10000));
    ASSERT_TRUE(waitFor([&] { return tick.interval() == PlaybackMonitor::HiddenTickMs; }));
}

TEST_F(PlayerIntegration, CorruptFileIsMarkedFailedRetriedAndSkipped) {
    start({Media("corrupt.mp3"), Media("track1.mp3")});
    app->transport().PlayTrack(Direction::Current);
    // Row 1 was never asked for, so its start shows that the program moved on by itself. contains
    // leaves open whether attempts at row 0 are recorded as starts as well.
    ASSERT_TRUE(waitFor([&] { return started.contains(1); }, 30000));
    // The failed mark on row 0 must outlast the change to the next row.
    EXPECT_EQ(app->listControl().ItemState(0), RowFailed);
    EXPECT_EQ(app->listControl().ItemState(1), RowPlaying);
}

TEST_F(PlayerIntegration, PauseAndResumeKeepThePosition) {
    start({Media("track10s.mp3")});
    app->transport().setPlayMode(PlayMode::SinglePlay);
    app->main().clickButton(MainWindow::Button::PlayPause);
    ASSERT_TRUE(waitFor([&] { return app->player().currentPosition() > 1.0; }));
    app->main().clickButton(MainWindow::Button::PlayPause);
    ASSERT_TRUE(waitFor([&] { return app->player().playState() == MediaPlayer::Paused; }));
    const double at = app->player().currentPosition();
    QTest::qWait(600);
    EXPECT_NEAR(app->player().currentPosition(), at, 0.05);
    QTest::qWait(400);
    EXPECT_EQ(app->main().statusLabel()->text(), QStringLiteral("暂停播放"));
    app->main().clickButton(MainWindow::Button::PlayPause);
    ASSERT_TRUE(waitFor([&] { return app->player().currentPosition() > at + 0.3; }));
    EXPECT_LT(app->player().currentPosition(), at + 3.0) << "resumed where it was, not from the start";
}

TEST_F(PlayerIntegration, PlayerctlSeesAndDrivesThePlayer) {
    start({Media("track10s.mp3"), Media("track1.mp3")});
    ASSERT_TRUE(waitFor([&] { return !app->mpris().serviceName().isEmpty(); }));
    const auto ask = [this](const QStringList &args) { return playerctl(args); };
    EXPECT_EQ(ask({QStringLiteral("status")}), QStringLiteral("Stopped"));
    ask({QStringLiteral("play-pause")});
    ASSERT_TRUE(waitFor([&] { return !started.isEmpty(); }));
    EXPECT_EQ(ask({QStringLiteral("status")}), QStringLiteral("Playing"));
    EXPECT_EQ(ask({QStringLiteral("metadata"), QStringLiteral("title")}), QStringLiteral("Ten Seconds"));
    ask({QStringLiteral("next")});
    ASSERT_TRUE(waitFor([&] { return started.contains(1); }));
    ask({QStringLiteral("play-pause")});
    EXPECT_TRUE(waitFor([&] { return app->player().playState() == MediaPlayer::Paused; }));
    EXPECT_EQ(ask({QStringLiteral("status")}), QStringLiteral("Paused"));
}

TEST_F(PlayerIntegration, PlayerctlShowsAndSetsThePlayModeThroughTheModeMenu) {
    start({Media("track1.mp3")});
    ASSERT_TRUE(waitFor([&] { return !app->mpris().serviceName().isEmpty(); }));
    const auto ask = [this](const QStringList &args) { return playerctl(args); };
    const QList<QAction *> &modes = app->menu().modeActions();
    EXPECT_EQ(ask({QStringLiteral("loop")}), QStringLiteral("Playlist"));
    ask({QStringLiteral("loop"), QStringLiteral("Track")});
    ASSERT_TRUE(waitFor([&] { return app->transport().playMode() == PlayMode::SingleLoop; }));
    EXPECT_TRUE(modes[1]->isChecked());
    EXPECT_FALSE(modes[3]->isChecked()) << "one check mark";
    ask({QStringLiteral("shuffle"), QStringLiteral("On")});
    ASSERT_TRUE(waitFor([&] { return app->transport().playMode() == PlayMode::Random; }));
    EXPECT_TRUE(modes[4]->isChecked());
    modes[3]->trigger(); // the user picks list loop in the menu
    EXPECT_EQ(ask({QStringLiteral("shuffle")}), QStringLiteral("Off"));
    EXPECT_EQ(ask({QStringLiteral("loop")}), QStringLiteral("Playlist"));
}

// The code page of the settings reads the list file: a Big5 list (as a
// Traditional Chinese system writes it) shows its titles, not GB18030's
// reading of the same bytes.
TEST_F(PlayerIntegration, TheListFileIsReadInTheCodePageOfTheSettings) {
    // Written by hand because start() writes UTF-8 and passes default settings, while this test
    // needs Big5 bytes and its own code page.
    QFile out(home.filePath(QStringLiteral("default.lst")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // "夜來香","李香蘭","03:05","/music/a.mp3" in Big5.
    out.write("\"\xa9]\xa8\xd3\xad\xbb\",\"\xa7\xf5\xad\xbb\xc4\xf5\",\"03:05\",\"/music/a.mp3\"\r\n");
    out.close();
    Settings settings;
    settings.codePage = "Big5";
    app = std::make_unique<Composition>(home.path(), settings);
    app->show();
    ASSERT_TRUE(waitFor([&] { return app->listControl().ItemCount() == 1; }));
    EXPECT_EQ(app->listControl().CellText(0, Column::Title), QStringLiteral("夜來香"));
    EXPECT_EQ(app->listControl().CellText(0, Column::Artist), QStringLiteral("李香蘭"));
}

TEST_F(PlayerIntegration, AFileNamedInTheCodePagePlaysFromTheListFile) {
    // A GBK name (B8E8 is 歌) as an old archive has it; default.lst is
    // GB18030, so the row's path is the name's own bytes.
    QTemporaryDir music;
    const QByteArray name = QFile::encodeName(music.path()) + "/\xB8\xE8.mp3";
    QFile source(Media("track1.mp3"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray audio = source.readAll();
    FILE *out = std::fopen(name.constData(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(audio.constData(), 1, size_t(audio.size()), out), size_t(audio.size()));
    std::fclose(out);
    const QByteArray row = "\"\xB8\xE8.mp3\",\"\",\"00:00\",\"" + name + "\"\r\n";
    QFile list(home.filePath(QStringLiteral("default.lst")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(row);
    list.close();
    app = std::make_unique<Composition>(home.path(), Settings{});
    QObject::connect(&app->transport().monitor(), &PlaybackMonitor::rowRefreshed,
                     [this] { started << app->transport().currentRow(); });
    app->show();
    ASSERT_EQ(app->listControl().ItemCount(), 1);
    EXPECT_EQ(app->listControl().CellText(0, 2), QStringLiteral("歌.mp3")) << "shown decoded";
    app->transport().PlayTrack(Direction::Current);
    ASSERT_TRUE(waitFor([&] { return !started.isEmpty(); }, 20000)) << "it plays";
    EXPECT_EQ(app->listControl().ItemState(0), RowPlaying);
}

// The next session starts where this one ended: the knob where the volume is
// (from the first frame), the play button on the row that was current.
TEST_F(PlayerIntegration, ARestartKeepsTheRowAndShowsTheVolumeOnTheKnob) {
    const QStringList files{Media("track1.mp3"), Media("track2.mp3"), Media("track3.mp3")};
    start(files);
    EXPECT_EQ(app->player().volume(), 65) << "a first start plays as loud as the knob shows";
    app->main().setVolumePercent(30);
    ASSERT_TRUE(app->transport().startRow(2));
    ASSERT_TRUE(waitFor([&] { return app->player().playState() == MediaPlayer::Playing; }));
    app->transport().stop();
    end();

    start(files);
    EXPECT_EQ(app->player().volume(), 30);
    EXPECT_DOUBLE_EQ(app->main().volumeKnob()->twipsLeft(), 2360 + 30 / 0.125);
    EXPECT_EQ(app->transport().currentRow(), 2);
    app->main().clickButton(MainWindow::Button::PlayPause);
    ASSERT_TRUE(waitFor([&] { return !started.isEmpty(); }));
    EXPECT_EQ(started.first(), 2);
}

// Off unless asked for; when asked, the remembered row plays on from where it
// was left.
TEST_F(PlayerIntegration, ResumingThePositionIsASetting) {
    const QStringList files{Media("track1.mp3"), Media("track10s.mp3")};
    QFile state(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/vireon/state"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(state).absolutePath()));
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write("row=1\nposition=6.5\n");
    state.close();
    Settings resume;
    resume.resumePosition = true;
    start(files, resume);
    ASSERT_TRUE(waitFor([&] { return !started.isEmpty(); }));
    EXPECT_EQ(started.first(), 1);
    // From 0 it would take six seconds to get there.
    EXPECT_TRUE(waitFor([&] { return app->player().currentPosition() >= 6.5; }, 3000))
        << app->player().currentPosition();
}
