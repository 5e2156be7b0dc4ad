// SPDX-License-Identifier: GPL-3.0-or-later
// The contract suite against the scripted fake: the world opens the
// generated fixtures with their known lengths and tags, fails everything
// else, and lets playing time pass in steps.
#include "FakeMediaPlayer.h"
#include "PlayerContract.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace vireon {
namespace {

// Drives a scripted player through the shared contract suite with no sound, files or real time.
// Each wait or pause in a test runs as a series of steps, and a step looks at the player's state
// to settle a pending open or move playback on by a tenth of a second. Opens are settled from a
// table keyed by file name, so a name missing from it becomes a failed open. A separate test
// drives the fake directly and checks its record of commands.
struct Media {
    double length;
    QString title, author;
};

// Only the last part of the address counts, and nothing is read from disk, so a fixture need not
// exist here. An empty result makes the open fail, as for corrupt.mp3.
std::optional<Media> fixture(const QString &url) {
    const QString name = QFileInfo(url).fileName();
    for (int n = 1; n <= 3; ++n)
        if (name == QStringLiteral("track%1.mp3").arg(n))
            return Media{1.04, QStringLiteral("Track %1").arg(n), QStringLiteral("Tester")};
    if (name == QLatin1String("track10s.mp3"))
        return Media{10.03, QStringLiteral("Ten Seconds"), QStringLiteral("Tester")};
    // The engine's own fixtures (make-engine-media.sh), to the sample.
    static const QRegularExpression gapless(QStringLiteral(R"(^gapless(\d)\.(mp3|flac|ogg|opus)$)"));
    // gapless1.flac gives 44541 / 44100 = 1.01 s and the title "Gapless 1"; the opus one is
    // exactly 1.0 s.
    if (const auto match = gapless.match(name); match.hasMatch())
        return Media{match.captured(2) == u"opus" ? 1.0 : 44541 / 44100.0,
                     QStringLiteral("Gapless %1").arg(match.captured(1)), QStringLiteral("Tester")};
    if (name.startsWith(QLatin1String("burst.")))
        return Media{7.0, QStringLiteral("Burst"), QStringLiteral("Tester")};
    if (name == QLatin1String("rate48.flac"))
        return Media{1.0, QStringLiteral("Rate 48"), QStringLiteral("Tester")};
    return std::nullopt;
}

class FakeWorld : public PlayerWorld {
public:
    MediaPlayer &player() override { return m_fake; }

    bool waitFor(const std::function<bool()> &cond) override {
        // The condition is tested before each step, so a state lasting a single step is still
        // seen. The bound ends a wait whose condition never comes true while steps go on.
        for (int i = 0; i < 10000; ++i) {
            if (cond())
                return true;
            if (!step())
                break;
        }
        return cond();
    }

    void pass(double seconds) override {
        // Opening uses up a step too: pass(0.3) during an open leaves two steps of playing.
        for (double t = 0; t < seconds; t += Tick)
            if (!step())
                break;
    }

private:
    static constexpr double Tick = 0.1;

    // One moment of the world; false when nothing would happen any more.
    bool step() {
        switch (m_fake.playState()) {
        case MediaPlayer::Transitioning:
            if (const auto found = fixture(m_fake.URL()))
                m_fake.finishOpen(found->length, found->title, found->author);
            else
                m_fake.fail();
            return true;
        case MediaPlayer::Playing:
            m_fake.advance(Tick);
            if (m_fake.currentPosition() >= m_fake.duration())
                m_fake.reachEnd();
            return true;
        // Without a further call from the test nothing changes in these states, so waits end at
        // once.
        default:
            return false;
        }
    }

    FakeMediaPlayer m_fake;
};

std::unique_ptr<PlayerWorld> makeFakeWorld() { return std::make_unique<FakeWorld>(); }

} // namespace

INSTANTIATE_TEST_SUITE_P(Fake, PlayerContract, ::testing::Values(World{"fake", &makeFakeWorld}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FakeMediaPlayer, BuffersAndRecordsWhatItWasAsked) {
    FakeMediaPlayer fake;
    fake.setURL(QStringLiteral("http://radio.example/live"));
    fake.play();
    fake.finishOpen(0);
    fake.buffer(40);
    EXPECT_EQ(fake.playState(), MediaPlayer::Buffering);
    EXPECT_EQ(fake.bufferingProgress(), 40);
    fake.buffer(100);
    EXPECT_EQ(fake.playState(), MediaPlayer::Playing);
    EXPECT_EQ(fake.mediaName(), QStringLiteral("live"));

    // The record below keeps the 166 as asked, before any limiting to 100, and has no entry for
    // finishOpen or buffer.
    fake.setVolume(166);
    fake.setMute(true);
    fake.setCurrentPosition(2.5);
    fake.pause();
    fake.stop();
    EXPECT_EQ(fake.commands(),
              (QStringList{QStringLiteral("setURL http://radio.example/live"), QStringLiteral("play"),
                           QStringLiteral("volume 166"), QStringLiteral("mute on"),
                           QStringLiteral("seek 2.5"), QStringLiteral("pause"), QStringLiteral("stop")}));
}

} // namespace vireon
