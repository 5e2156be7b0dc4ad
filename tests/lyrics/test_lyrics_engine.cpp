// SPDX-License-Identifier: GPL-3.0-or-later
// The lyrics window with the real player (our engine, VIREON_AO=null) under Xvfb: the
// lines of an LRC file beside a generated track appear at their positions,
// and the next track shows its own. Leaves a screenshot of the window in the
// build tree (screenshots/LyricsWindow.png).
#include "FakeDownloads.h"
#include "core/SharedState.h"
#include "list/PathNames.h"
#include "lyrics/LyricTextBox.h"
#include "lyrics/LyricsWindow.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/player/PlayerProxy.h"
#include "playback/TrackTags.h"
#include "skin/Skin.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vireon;

namespace {

// Plays generated tracks through the real player and records which text the lyrics window's
// current line shows at which playing position. The monitor timer takes the playback loop's part:
// on each tick while playing it passes position plus offset to lyricStep(), and a changed text box
// adds an entry to the shown list, which the test waits on and checks. The player must have
// reported ready before play() is used, and the timers need the event loop that the QTest waits
// run.
struct NoShell : Shell {
    bool openUrl(const QString &) override { return false; }
};

// One change of the current line: the new text and the player's position when it changed.
struct Shown {
    QString text;
    double position;
};

struct LyricsEngineTest : ::testing::Test {
    QTemporaryDir root;
    SharedState state;
    PlayerProxy player;
    QTimer monitor;
    FakeDownloads downloads;
    NoShell shell;
    Skin skin;
    QWidget main;
    TrackTags tags{CodePage()};
    std::unique_ptr<LyricsWindow> window;
    QList<Shown> shown;

    void SetUp() override {
        QDir().mkpath(root.filePath(u"home/Lrc"_qs));
        main.setWindowFlags(Qt::FramelessWindowHint);
        main.setGeometry(40, 40, 300, 128);
        main.show();
        window = std::make_unique<LyricsWindow>(
            state, player, tags, [&] { return monitor.isActive(); },
            LyricsSettings{root.filePath(u"home"_qs), {}}, CodePage(), downloads, shell, skin, &main);
        monitor.setInterval(333);
        // The playback monitor's part: the lyric step on every playing tick.
        QObject::connect(&monitor, &QTimer::timeout, [this] {
            if (player.playState() == MediaPlayer::Playing)
                window->lyricStep(player.currentPosition() + state.LyricOffset);
        });
        // textChanged can also come without a different text, so an entry is added only when the
        // text differs from the last one recorded.
        QObject::connect(window->currentLineBox(), &QTextEdit::textChanged, [this] {
            const QString text = window->currentLineBox()->toPlainText();
            if (shown.isEmpty() || shown.last().text != text)
                shown.append({text, player.currentPosition()});
        });
        // The spy is connected before loading begins. If the signal does not come within 20
        // seconds, the fatal failure here keeps the test body from running.
        QSignalSpy ready(&player, &PlayerProxy::backendReady);
        player.load();
        ASSERT_TRUE(ready.wait(20000)) << "the player module loads";
    }
    // The window works on the player, tags, skin and main widget, so it goes while they all still
    // exist.
    void TearDown() override { window.reset(); }

    // Puts a copy of the ten-second track and an LRC file of the same base name side by side,
    // which is how the lookup finds the lyrics.
    QString track(const char *name, const QByteArray &lrc) {
        const QString path = root.filePath(QString::fromUtf8(name) + u".mp3"_qs);
        QFile::copy(QStringLiteral(VIREON_GENERATED_DATA "/track10s.mp3"), path);
        QFile f(root.filePath(QString::fromUtf8(name) + u".lrc"_qs));
        f.open(QIODevice::WriteOnly);
        f.write(lrc);
        return path;
    }
    void play(const QString &path, const QString &title) {
        state.CurrentTitle = title;
        state.CurrentFolder = FolderOf(path);
        state.LyricOffset = 0;
        window->trackStarted();
        // Cleared after trackStarted(), since emptying the text box there may add an entry, and
        // before playback, so that the list holds only this track's lines.
        shown.clear();
        player.setURL(path);
        player.play();
        monitor.start();
    }
    // Searches the whole record, not the present text, so a line that came and went between two
    // polls still counts.
    bool waitShown(const QString &text) {
        return QTest::qWaitFor(
            [&] {
                return std::any_of(shown.begin(), shown.end(),
                                   [&](const Shown &s) { return s.text == text; });
            },
            20000);
    }
};

} // namespace

TEST_F(LyricsEngineTest, LinesAppearAtTheirPositionsAndTheNextTrackShowsItsOwn) {
    window->show();
    // The lines are 0.8 s apart, more than two 333 ms ticks, so none is skipped. The two entries
    // at 2.40 share one time and show together, joined by a line break.
    const QString first = track("First", "[ti:First]\r\n[00:00.80]第一首 一\r\n[00:01.60]第一首 二\r\n"
                                         "[00:02.40]第一首 三\r\n[00:02.40]First, three\r\n");
    const QString second = track("Second", "[00:00.60]Second one\n[00:01.40]Second two\n");
    play(first, u"First"_qs);
    ASSERT_TRUE(waitShown(u"第一首 三\nFirst, three"_qs));
    struct Expected {
        QString text;
        double from, to; // the position while it may appear
    };
    // Each range ends where the next line begins; the last one ends with the ten-second track.
    const Expected lines[] = {
        {u"第一首 一"_qs, 0.8, 1.6}, {u"第一首 二"_qs, 1.6, 2.4}, {u"第一首 三\nFirst, three"_qs, 2.4, 10}};
    for (const Expected &e : lines) {
        const auto it =
            std::find_if(shown.begin(), shown.end(), [&](const Shown &s) { return s.text == e.text; });
        ASSERT_NE(it, shown.end()) << e.text.toStdString();
        EXPECT_GE(it->position, e.from) << e.text.toStdString();
        EXPECT_LT(it->position, e.to) << e.text.toStdString();
    }
    QDir().mkpath(QStringLiteral(VIREON_BUILD_DIR "/screenshots"));
    EXPECT_TRUE(window->grab().save(QStringLiteral(VIREON_BUILD_DIR "/screenshots/frmLrc.png")));

    play(second, u"Second"_qs);
    ASSERT_TRUE(waitShown(u"Second two"_qs));
    for (const Shown &s : shown)
        EXPECT_FALSE(s.text.startsWith(u"第一首")) << "nothing of the first track after the switch";
    EXPECT_EQ(window->loadedPath(), root.filePath(u"Second.lrc"_qs));
    player.stop();
}
