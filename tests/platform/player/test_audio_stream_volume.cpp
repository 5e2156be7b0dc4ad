// SPDX-License-Identifier: GPL-3.0-or-later
// The engine on a real sound server: the level on the server's own stream,
// a new stream that starts at the level set, pause as a cork of that stream,
// the stream given back when the player rests, and short tracks that end.
#include "PulseServer.h"
#include "platform/player/PlayerProxy.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSignalSpy>

#include <QThread>
#include <gtest/gtest.h>

namespace vireon {
namespace {

constexpr int Patience = 20000;

QString media(const char *name) {
    return QStringLiteral(VIREON_GENERATED_DATA "/") + QString::fromUtf8(name);
}
QString engineMedia(const char *name) {
    return QStringLiteral(VIREON_ENGINE_DATA "/") + QString::fromUtf8(name);
}
// The engine gives its stream back after 10 s at rest.
constexpr int Release = 15000;

// Whether the one stream is corked; "" while none.
QString Corked() {
    const QString list =
        Output(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    const auto corked = QRegularExpression(QStringLiteral(R"(Corked: (\w+))")).match(list);
    return corked.hasMatch() ? corked.captured(1) : QString();
}

class LoadedPlayer {
public:
    explicit LoadedPlayer(const PlayerOptions &options = {}) {
        player.setOptions(options);
        QSignalSpy ready(&player, &PlayerProxy::backendReady);
        player.load();
        loaded = ready.wait(Patience);
    }
    PlayerProxy player;
    bool loaded = false;
};

// Every test here: a private PulseAudio server with a null sink, and the
// player's output on it.
class AudioPlayer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pulse.up()); }
    PulseServer pulse;
    const PulseOutput output;
};

// The sink of each stream, by name ("" while none).
QStringList StreamSinks() {
    QHash<QString, QString> names;
    const QString sinks = Output(QStringLiteral("pactl"),
                                 {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    for (const QString &line : sinks.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() > 1)
            names.insert(fields[0], fields[1]);
    }
    QStringList out;
    const QString inputs = Output(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                                            QStringLiteral("sink-inputs")});
    for (const QString &line : inputs.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() > 1)
            out << names.value(fields[1]);
    }
    return out;
}

// [sound] device= reaches the engine through the module's options: the
// stream goes to that sink, not to the server's default.
TEST_F(AudioPlayer, PlaysIntoTheSinkTheSettingsName) {
    Output(QStringLiteral("pactl"), {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                     QStringLiteral("sink_name=test_other")});
    LoadedPlayer loaded(PlayerOptions{QStringLiteral("off"), QStringLiteral("test_other")});
    ASSERT_TRUE(loaded.loaded);
    PlayerProxy &player = loaded.player;
    player.setURL(media("track10s.mp3"));
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playState() == MediaPlayer::Playing; }, Patience));
    EXPECT_TRUE(
        QTest::qWaitFor([] { return StreamSinks() == QStringList{QStringLiteral("test_other")}; }, Patience))
        << StreamSinks().join(u',').toStdString();
    player.stop();
}

// The level goes to the server's stream, heard at once although the server
// holds two seconds, and each new stream gets the level the program set.
TEST_F(AudioPlayer, SetsTheLevelOnTheSoundServersStream) {
    LoadedPlayer loaded;
    ASSERT_TRUE(loaded.loaded);
    PlayerProxy &player = loaded.player;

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
    // ffmpeg's sine is 1/8 of full scale: -21 dB RMS at the file's level;
    // 50 is a cube of a half, -18 dB.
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

    // Stopped, the stream is given back; the next one starts at the level
    // set since.
    player.stop();
    ASSERT_TRUE(QTest::qWaitFor([] { return PulseServer::stream().isEmpty(); }, Release));
    player.setVolume(30);
    player.setMute(false);
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([] { return PulseServer::stream() == QStringLiteral("30%"); }, Patience))
        << PulseServer::stream().toStdString();
    EXPECT_EQ(player.volume(), 30);
    EXPECT_FALSE(player.mute());
}

// A new stream sounds at the level set from its first sample (it is given
// the level when it connects): the first start before the player is loaded,
// then starts into a new stream, with the window thread busy after the
// start or not, and a start into the stream still open after a stop.
TEST_F(AudioPlayer, ANewStreamStartsAtTheLevelSet) {
    PlayerProxy player;
    player.setVolume(50);
    player.setURL(media("track10s.mp3"));
    for (int start = 0; start < 3; ++start) {
        const int quiet = PulseServer::quietStartPieces([&] {
            player.play();
            if (start == 1)
                QThread::msleep(300);
        });
        EXPECT_EQ(quiet, 0) << "start " << start << ": " << quiet << " of 40 pieces too quiet";
        player.stop();
        if (start == 0) {
            ASSERT_TRUE(QTest::qWaitFor([] { return PulseServer::stream().isEmpty(); }, Release));
        }
    }
}

// The server is given 16-bit samples, all that CD sound and lossy media
// carry, and floats for a media of more bits (libFLAC's and libav's alike).
TEST_F(AudioPlayer, HiResMediaAloneIsGivenFloats) {
    const std::pair<QString, const char *> cases[] = {
        {media("track10s.mp3"), "s16le"},          {engineMedia("gapless1.flac"), "s16le"},
        {engineMedia("burst.wma"), "s16le"},       {engineMedia("hires24.flac"), "float32le"},
        {engineMedia("hires24.wav"), "float32le"},
    };
    LoadedPlayer loaded;
    ASSERT_TRUE(loaded.loaded);
    PlayerProxy &player = loaded.player;
    for (const auto &[file, spec] : cases) {
        player.setURL(file);
        player.play();
        const auto sampleSpec = [] {
            const QString list =
                Output(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
            return QRegularExpression(QStringLiteral(R"(Sample Spec\w*: (\S+))")).match(list).captured(1);
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return sampleSpec() == QLatin1StringView(spec); }, Patience))
            << file.toStdString() << ": " << sampleSpec().toStdString();
        player.stop();
    }
}

// Pause corks the server's stream at once (what it holds is not played
// out), and a pause of more than 10 s gives the stream back; play goes on
// from the sample where it paused.
TEST_F(AudioPlayer, PauseCorksTheStreamAndALongPauseGivesItBack) {
    LoadedPlayer loaded;
    ASSERT_TRUE(loaded.loaded);
    PlayerProxy &player = loaded.player;
    player.setURL(media("track10s.mp3"));
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.currentPosition() > 1.0; }, Patience));

    player.pause();
    EXPECT_TRUE(QTest::qWaitFor([] { return Corked() == u"yes"; }, 2000)) << Corked().toStdString();
    EXPECT_LT(PulseServer::heardDb(), -90);
    const double held = player.currentPosition();
    ASSERT_TRUE(QTest::qWaitFor([] { return PulseServer::stream().isEmpty(); }, Release));
    EXPECT_NEAR(player.currentPosition(), held, 0.02);

    player.play();
    ASSERT_TRUE(QTest::qWaitFor([] { return Corked() == u"no"; }, Patience));
    EXPECT_GE(player.currentPosition(), held - 0.02);
    EXPECT_LT(player.currentPosition(), held + 0.5);
    EXPECT_GT(PulseServer::heardDb(), -30);
}

// Tracks shorter than the server's buffer: the server's buffer runs dry at
// each one's end while its sink still plays, and its clock stands still from
// then on. Each track is still heard to its end, the next one queued as soon
// as one plays (as the playback layer does), and the last one ends: the
// player says Stopped, neither sooner than the tracks take to play nor never.
TEST_F(AudioPlayer, ShortTracksAreHeardToTheirEnd) {
    const struct {
        const char *what;
        QStringList tracks; // 1.04 s each, stereo as most music is
    } cases[] = {
        {"one track, nothing after it", {engineMedia("gapless1.mp3")}},
        {"tracks queued one after another",
         {engineMedia("gapless1.mp3"), engineMedia("gapless2.mp3"), engineMedia("gapless3.mp3"),
          engineMedia("gapless1.mp3"), engineMedia("gapless2.mp3")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LoadedPlayer loaded;
        ASSERT_TRUE(loaded.loaded);
        PlayerProxy &player = loaded.player;
        qsizetype queued = 1;
        int started = 1;
        double furthest = 0;
        QObject::connect(&player, &MediaPlayer::playStateChanged, [&](int state) {
            if (state == MediaPlayer::Playing && queued < c.tracks.size() && player.queued().isEmpty())
                player.queueNext(c.tracks.at(queued++));
        });
        QObject::connect(&player, &MediaPlayer::queuedEntryStarted, [&](const QString &) { ++started; });
        QElapsedTimer clock;
        clock.start();
        player.setURL(c.tracks.first());
        player.play();
        const bool stopped = QTest::qWaitFor(
            [&] {
                furthest = std::max(furthest, player.currentPosition());
                return player.playState() == MediaPlayer::Stopped;
            },
            Patience + 1500 * static_cast<int>(c.tracks.size()));
        EXPECT_TRUE(stopped) << "state " << player.playState() << " at " << player.currentPosition()
                             << " s of " << player.duration();
        EXPECT_EQ(started, c.tracks.size());
        EXPECT_GT(furthest, 0.5);
        EXPECT_GE(clock.elapsed(), 950 * c.tracks.size()) << "ended before the tracks could be heard";
        player.stop();
    }
}

} // namespace
} // namespace vireon
