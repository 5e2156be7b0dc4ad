// Volume and mute on a real sound server: a private PulseAudio with only a
// null sink, whose monitor tells what is heard and whose stream list tells
// where the level was set.
#include "PlayerContract.h"
#include "platform/RuntimeModule.h"
#include "platform/player/PlayerProxy.h"

#include "PulseServer.h"

#include <QSignalSpy>
#include <QThread>

#include <memory>

namespace vireon {
namespace {

constexpr int Patience = 20000;

// The level goes to the server's stream (heard at once, not after the
// 250 ms that mpv buffers), mpv's own volume stays out of it, and each new
// stream gets the level the program set.
TEST(MpvPlayer, SetsTheLevelOnTheSoundServersStream) {
    PulseServer pulse;
    ASSERT_TRUE(pulse.up());
    const PulseOutput output;
    PlayerProxy player(ModuleBesideProgram(QStringLiteral("libvireon_player_mpv.so")));
    QSignalSpy ready(&player, &PlayerProxy::backendReady);
    player.load();
    ASSERT_TRUE(ready.wait(Patience));

    player.setVolume(50);
    player.setURL(media("track10s.mp3"));
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playState() == MediaPlayer::Playing; }, Patience));
    EXPECT_TRUE(QTest::qWaitFor([] { return PulseServer::stream() == QStringLiteral("50%"); }, Patience))
        << PulseServer::stream().toStdString();
    const double half = PulseServer::heardDb();
    player.setVolume(100);
    ASSERT_TRUE(QTest::qWaitFor([] { return PulseServer::stream() == QStringLiteral("100%"); }, Patience));
    const double full = PulseServer::heardDb();
    // The fixture's tone is ffmpeg's sine at 1/8 of full scale: -21 dB RMS
    // at the file's own level. 50 is a cube of a half, -18 dB, whether mpv
    // or the server applies it; applied by both it would be -36 dB.
    EXPECT_NEAR(full, -21.1, 1.5) << "full " << full << " dBFS";
    EXPECT_NEAR(half, -21.1 - 18.1, 1.5) << "half " << half << " dBFS";

    player.setMute(true);
    player.setVolume(166);
    EXPECT_TRUE(
        QTest::qWaitFor([] { return PulseServer::stream() == QStringLiteral("100% muted"); }, Patience))
        << PulseServer::stream().toStdString();
    EXPECT_EQ(player.volume(), 100);
    EXPECT_TRUE(player.mute());
    EXPECT_LT(PulseServer::heardDb(), -90);

    // Stopped, the stream is gone; the next one starts at the level set since.
    player.stop();
    ASSERT_TRUE(QTest::qWaitFor([] { return PulseServer::stream().isEmpty(); }, Patience));
    player.setVolume(30);
    player.setMute(false);
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([] { return PulseServer::stream() == QStringLiteral("30%"); }, Patience))
        << PulseServer::stream().toStdString();
    EXPECT_EQ(player.volume(), 30);
    EXPECT_FALSE(player.mute());
}

// A new stream sounds at the level set from its first sample: what mpv
// writes before the stream has our level would also carry the software
// level: without the hold, the first 240 ms came 18 dB too quiet. Starts
// before and after the player is loaded, and with the window thread busy
// after the start (as a repaint of a long list would keep it).
TEST(MpvPlayer, ANewStreamStartsAtTheLevelSet) {
    PulseServer pulse;
    ASSERT_TRUE(pulse.up());
    const PulseOutput output;
    PlayerProxy player(ModuleBesideProgram(QStringLiteral("libvireon_player_mpv.so")));
    player.setVolume(50);
    player.setURL(media("track10s.mp3"));
    // The first start as the program makes it: before the player is loaded.
    for (int start = 0; start < 4; ++start) {
        const int quiet = PulseServer::quietStartPieces([&] {
            player.play();
            if (start % 2)
                QThread::msleep(300);
        });
        EXPECT_EQ(quiet, 0) << "start " << start << ": " << quiet << " of 40 pieces too quiet";
        player.stop();
        ASSERT_TRUE(QTest::qWaitFor([] { return PulseServer::stream().isEmpty(); }, Patience));
    }
}

} // namespace
} // namespace vireon
