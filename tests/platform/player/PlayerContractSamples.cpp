// SPDX-License-Identifier: GPL-3.0-or-later
// What the program relies on from its media player to the sample: tracks
// that follow each other with nothing between (encoder delay and padding
// cut), a track of another rate following without a stop, and seeks that
// land where they were asked. Where the world can tell what was heard
// (the engine's capturing output), the samples themselves are compared.
#include "PlayerContract.h"

#include <QFile>
#include <QObject>

#include <cmath>
#include <span>

namespace vireon {

QString engineMedia(const QString &name) { return QStringLiteral(VIREON_ENGINE_DATA "/") + name; }

namespace {

std::span<const float> Samples(const QByteArray &bytes, qsizetype fromByte = 0) {
    return {reinterpret_cast<const float *>(bytes.constData() + fromByte),
            static_cast<size_t>((bytes.size() - fromByte) / qsizetype(sizeof(float)))};
}

// Plays the parts one after another, each queued as soon as the one before
// it is heard (as the program queues them ahead); the lengths reported when
// each began to play.
struct Chain {
    QList<double> lengths;
    QStringList movedOn;
    QList<int> states;
};

Chain PlayChain(PlayerWorld &world, const QStringList &urls) {
    MediaPlayer &player = world.player();
    Chain chain;
    QObject context;
    qsizetype next = 1;
    QObject::connect(&player, &MediaPlayer::playStateChanged, &context, [&](int state) {
        chain.states << state;
        if (state != MediaPlayer::Playing)
            return;
        chain.lengths << player.duration();
        if (next < urls.size()) {
            EXPECT_TRUE(player.queueNext(urls[next++]));
        }
    });
    QObject::connect(&player, &MediaPlayer::queuedEntryStarted, &context,
                     [&](const QString &url) { chain.movedOn << url; });
    player.setURL(urls.first());
    player.play();
    EXPECT_TRUE(world.waitFor([&] { return chain.states.contains(MediaPlayer::Stopped); }));
    return chain;
}

struct GaplessCase {
    const char *extension;
    int rate;
    qint64 partFrames;
    const char *source;
    float tolerance; // largest difference from the source a codec leaves
};

} // namespace

TEST_P(PlayerContract, TracksCutFromOneToneFollowEachOtherToTheSample) {
    const GaplessCase cases[] = {
        {"mp3", 44100, 44541, "gapless-source.f32", 0.02f},
        {"flac", 44100, 44541, "gapless-source.f32", 0.0005f},
        {"ogg", 44100, 44541, "gapless-source.f32", 0.02f},
        {"opus", 48000, 48000, "gapless-source48.f32", 0.03f},
    };
    for (const GaplessCase &c : cases) {
        SCOPED_TRACE(c.extension);
        QStringList urls;
        for (int n = 1; n <= 3; ++n)
            urls << engineMedia(QStringLiteral("gapless%1.%2").arg(n).arg(QLatin1String(c.extension)));
        const qsizetype mark = m_world->heard().value_or(QByteArray()).size();

        const Chain chain = PlayChain(*m_world, urls);
        EXPECT_EQ(chain.movedOn, urls.mid(1));
        EXPECT_EQ(chain.states,
                  (QList<int>{MediaPlayer::Transitioning, MediaPlayer::Playing, MediaPlayer::Transitioning,
                              MediaPlayer::Playing, MediaPlayer::Transitioning, MediaPlayer::Playing,
                              MediaPlayer::Stopped}));
        // The encoder's delay and padding are no part of a track's length.
        ASSERT_EQ(chain.lengths.size(), 3);
        for (const double length : chain.lengths)
            EXPECT_NEAR(length, double(c.partFrames) / c.rate, 0.0005);

        const std::optional<QByteArray> heard = m_world->heard();
        if (!heard)
            continue;
        QFile file(engineMedia(QString::fromLatin1(c.source)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray sourceBytes = file.readAll();
        const std::span<const float> source = Samples(sourceBytes), got = Samples(*heard, mark);
        // Every frame of the three parts, once, and nothing else.
        ASSERT_EQ(qsizetype(got.size()), 2 * 3 * c.partFrames);
        ASSERT_EQ(source.size(), got.size());
        float worst = 0;
        qsizetype worstAt = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            if (const float d = std::abs(got[i] - source[i]); d > worst) {
                worst = d;
                worstAt = qsizetype(i / 2);
            }
        }
        EXPECT_LE(worst, c.tolerance) << "at frame " << worstAt << " of " << got.size() / 2;
    }
}

TEST_P(PlayerContract, ATrackOfAnotherRateFollowsWithoutAStop) {
    const qsizetype mark = m_world->heard().value_or(QByteArray()).size();
    const QStringList urls{engineMedia(QStringLiteral("gapless1.mp3")),
                           engineMedia(QStringLiteral("rate48.flac"))};
    const Chain chain = PlayChain(*m_world, urls);
    EXPECT_EQ(chain.movedOn, urls.mid(1));
    EXPECT_EQ(chain.states,
              (QList<int>{MediaPlayer::Transitioning, MediaPlayer::Playing, MediaPlayer::Transitioning,
                          MediaPlayer::Playing, MediaPlayer::Stopped}));
    ASSERT_EQ(chain.lengths.size(), 2);
    EXPECT_NEAR(chain.lengths[1], 1.0, 0.0005);
    EXPECT_EQ(player().title(), QStringLiteral("Rate 48"));
    if (const std::optional<QByteArray> heard = m_world->heard()) {
        EXPECT_EQ(Samples(*heard, mark).size(), size_t(2 * (44541 + 48000)));
    }
}

// A burst of tone starts at 5 s: a seek to 10 ms before it must let it be
// heard 10 ms later, within 10 ms, in VBR MP3 (found through its Xing
// table), FLAC and WMA alike. The position is the one of playing from the
// start: there WMA's burst comes a frame early, the 2048 samples of the
// encoder's delay that ASF does not record (ffmpeg decodes it so too).
TEST_P(PlayerContract, SeeksLandWithinTenMillisecondsOfTheTarget) {
    const std::pair<const char *, double> cases[] = {
        {"burst.mp3", 5.0}, {"burst.flac", 5.0}, {"burst.wma", 5.0 - 2048 / 44100.0}};
    for (const auto &[name, burst] : cases) {
        SCOPED_TRACE(name);
        player().setURL(engineMedia(QString::fromLatin1(name)));
        player().play();
        ASSERT_TRUE(waitForState(MediaPlayer::Playing));
        player().pause();
        ASSERT_TRUE(waitForState(MediaPlayer::Paused));
        m_world->pass(0.1);
        const qsizetype mark = m_world->heard().value_or(QByteArray()).size();

        player().setCurrentPosition(burst - 0.01);
        EXPECT_TRUE(m_world->waitFor([&] {
            return std::abs(player().currentPosition() - (burst - 0.01)) < 0.005;
        })) << player().currentPosition();
        player().play();
        ASSERT_TRUE(m_world->waitFor([&] { return player().currentPosition() > burst + 0.3; }));
        player().pause();
        ASSERT_TRUE(waitForState(MediaPlayer::Paused));
        m_world->pass(0.1);

        if (const std::optional<QByteArray> heard = m_world->heard()) {
            const std::span<const float> got = Samples(*heard, mark);
            qsizetype onset = -1;
            for (size_t i = 0; i < got.size() && onset < 0; ++i)
                if (std::abs(got[i]) > 0.1f)
                    onset = qsizetype(i / 2);
            ASSERT_GE(onset, 0) << "no burst heard after the seek";
            EXPECT_NEAR(onset / 44100.0, 0.010, 0.010)
                << "the burst came " << onset / 44.1 << " ms after the seek";
        }
        player().stop();
    }
}

} // namespace vireon
