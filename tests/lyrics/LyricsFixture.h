// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A lyrics window on a fixture program home and music folder, with the
// scripted player; the downloads are the test's choice.
#include "FakeMediaPlayer.h"
#include "core/SharedState.h"
#include "list/PathNames.h"
#include "lyrics/LyricTextBox.h"
#include "lyrics/LyricsWindow.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/download/Downloads.h"
#include "playback/TrackTags.h"
#include "skin/Skin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace vireon {

struct RecordingShell : Shell {
    QStringList opened;
    bool openUrl(const QString &address) override {
        opened << address;
        return true;
    }
};

struct LyricsFixture : ::testing::Test {
    QTemporaryDir root;
    QString home, music;
    QString cacheFolder; // empty: the result page stays in the home
    SharedState state;
    FakeMediaPlayer player;
    TrackTags tags{CodePage()};
    QTimer monitorTimer; // stands in for the monitor's; only its running matters
    RecordingShell shell;
    Skin skin;
    QWidget main;
    std::unique_ptr<LyricsWindow> window;

    void SetUp() override {
        home = root.filePath(QStringLiteral("home"));
        music = root.filePath(QStringLiteral("music")) + u'/';
        QDir().mkpath(home + QStringLiteral("/Lrc"));
        QDir().mkpath(music);
        main.setGeometry(100, 100, 300, 128);
    }
    void TearDown() override { window.reset(); }

    void make(Downloads &downloads, const QString &host = QString(), const QString &lrclib = QString()) {
        window = std::make_unique<LyricsWindow>(
            state, player, tags, [this] { return monitorTimer.isActive(); },
            LyricsSettings{home, host, cacheFolder, lrclib}, CodePage(), downloads, shell, skin, &main);
    }
    static void write(const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray read(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // What every start of a track does, as the transport does it, then the
    // media opens and plays from at.
    void startTrack(const QString &path, const QString &title, double at = 0, const QString &author = {},
                    double length = 300) {
        state.CurrentTitle = title;
        state.CurrentFolder = FolderOf(path);
        state.LyricOffset = 0;
        window->trackStarted();
        player.setURL(path);
        player.play();
        player.finishOpen(length, {}, author);
        player.advance(at);
        monitorTimer.start(333);
    }
    // The monitor's tick while playing.
    void tick() { window->lyricStep(player.currentPosition() + state.LyricOffset); }
    QString text2() const { return window->currentLineBox()->lines(); }
    QString text1() const { return window->linesBox()->lines(); }
};

} // namespace vireon
