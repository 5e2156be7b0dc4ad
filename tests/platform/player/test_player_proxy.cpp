// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeMediaPlayer.h"
#include "platform/player/PlayerProxy.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vireon {
namespace {

QString besideTests(const char *file) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromUtf8(file);
}

TEST(PlayerProxy, LoadsTheModuleOnTheFirstPlayOfAnAddressAndAppliesWhatWasAsked) {
    PlayerProxy proxy(besideTests("libvireon_player_fake.so"));
    QSignalSpy ready(&proxy, &PlayerProxy::backendReady);
    QSignalSpy opens(&proxy, &MediaPlayer::OpenStateChange);

    // Nothing of this needs the player: the start-up keeps its memory.
    proxy.setVolume(166);
    proxy.setMute(true);
    proxy.setVolume(40);
    proxy.play(); // the play button with nothing loaded
    proxy.pause();
    proxy.stop();
    proxy.setURL(QStringLiteral("a.mp3"));
    proxy.setCurrentPosition(3);
    EXPECT_FALSE(proxy.queueNext(QStringLiteral("b.mp3")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(proxy.loadRequested());
    EXPECT_EQ(proxy.backend(), nullptr);
    EXPECT_EQ(proxy.playState(), MediaPlayer::Stopped);

    proxy.play();
    EXPECT_TRUE(proxy.loadRequested());
    proxy.pause();
    proxy.setURL(QStringLiteral("b.mp3"));
    proxy.setURL(QStringLiteral("c.mp3"));
    proxy.play();
    // A play waits for the module, and reads as a media about to open: the
    // monitor must not take the wait for the end of a track.
    EXPECT_EQ(proxy.playState(), MediaPlayer::Transitioning);
    EXPECT_EQ(proxy.URL(), QStringLiteral("c.mp3"));
    EXPECT_EQ(proxy.volume(), 40);
    EXPECT_TRUE(proxy.mute());

    ASSERT_TRUE(ready.wait(20000));
    auto *fake = qobject_cast<FakeMediaPlayer *>(proxy.backend());
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->commands(),
              (QStringList{QStringLiteral("volume 40"), QStringLiteral("mute on"),
                           QStringLiteral("setURL a.mp3"), QStringLiteral("play"), QStringLiteral("pause"),
                           QStringLiteral("setURL c.mp3"), QStringLiteral("play")}));

    // From now on it is the backend that answers and signals.
    QSignalSpy movedOn(&proxy, &MediaPlayer::queuedEntryStarted);
    QSignalSpy noSound(&proxy, &MediaPlayer::audioOutputError);
    opens.clear();
    fake->finishOpen(3, QStringLiteral("Song"), QStringLiteral("Singer"));
    EXPECT_EQ(proxy.playState(), MediaPlayer::Playing);
    EXPECT_EQ(proxy.artist(), QStringLiteral("Singer"));
    EXPECT_EQ(opens.count(), 1);
    EXPECT_TRUE(proxy.queueNext(QStringLiteral("d.mp3")));
    EXPECT_EQ(proxy.queued(), QStringLiteral("d.mp3"));
    fake->reachEnd();
    EXPECT_EQ(movedOn.count(), 1);
    fake->failAudioOutput(QStringLiteral("Connection refused"));
    EXPECT_EQ(noSound.count(), 1);
    EXPECT_TRUE(proxy.audioOutputFailed());
    EXPECT_EQ(proxy.lastError(), QStringLiteral("Connection refused"));
    proxy.stop();
    EXPECT_EQ(fake->commands().last(), QStringLiteral("stop"));
    EXPECT_EQ(proxy.URL(), QStringLiteral("d.mp3"));
}

TEST(PlayerProxy, AModuleThatCannotBeLoadedLeavesEveryMediaFailed) {
    const QString cases[] = {
        besideTests("libvireon_no_such_module.so"),
        QStringLiteral(VIREON_SOURCE_DIR "/README.md"), // not a library
        besideTests("libvireon_core.so"),               // a library, not a module
    };
    for (const QString &path : cases) {
        SCOPED_TRACE(path.toStdString());
        PlayerProxy proxy(path);
        QSignalSpy opens(&proxy, &MediaPlayer::OpenStateChange);
        proxy.setURL(QStringLiteral("a.mp3"));
        proxy.play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.playState() == MediaPlayer::Ready; }, 20000));
        EXPECT_EQ(opens.count(), 1) << "the waiting play fails as a media does";
        EXPECT_FALSE(proxy.lastError().isEmpty());

        // The monitor's retry: stop and play again; it fails again.
        proxy.stop();
        proxy.play();
        EXPECT_TRUE(opens.wait(20000));
        EXPECT_EQ(proxy.playState(), MediaPlayer::Ready);
        EXPECT_EQ(proxy.backend(), nullptr);
    }
}

} // namespace
} // namespace vireon
