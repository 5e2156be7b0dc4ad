// SPDX-License-Identifier: GPL-3.0-or-later
// What the program relies on from its media player, run against the scripted
// fake and against our own engine alike.
#include "PlayerContract.h"

#include "platform/player/OpenState.h"

#include <QObject>

#include <optional>

namespace vireon {

QString media(const char *name) {
    return QStringLiteral(VIREON_GENERATED_DATA "/") + QString::fromUtf8(name);
}

void PlayerContract::SetUp() {
    m_world = GetParam().make();
    ASSERT_TRUE(m_world);
}

void PlayerContract::playMedia(const char *name) {
    player().setURL(media(name));
    player().play();
}

bool PlayerContract::waitForState(int state) {
    return m_world->waitFor([&] { return player().playState() == state; });
}

namespace {

// Records what the player reports, and what it says about the media at the
// moment it starts playing (a one-second file is soon over).
struct Log {
    struct Seen {
        QString name, title, author, length;
        double duration = 0;
        int openState = 0;
    };
    explicit Log(MediaPlayer &player) {
        QObject::connect(&player, &MediaPlayer::playStateChanged, &context, [this, &player](int state) {
            states << state;
            if (state == MediaPlayer::Playing && !atPlaying)
                atPlaying = Seen{player.mediaName(),      player.title(),    player.artist(),
                                 player.durationString(), player.duration(), player.openState()};
        });
        QObject::connect(&player, &MediaPlayer::OpenStateChange, &context,
                         [this, &player](int) { openStates << player.openState(); });
        QObject::connect(&player, &MediaPlayer::queuedEntryStarted, &context, [this](const QString &url) {
            movedOn << url;
            states << MovedOn;
        });
    }
    void clear() {
        states.clear();
        openStates.clear();
        movedOn.clear();
        atPlaying.reset();
    }
    // Stands in the list of states where the player moved on to its queued entry.
    static constexpr int MovedOn = -1;
    QObject context;
    QList<int> states, openStates;
    QStringList movedOn;
    std::optional<Seen> atPlaying;
};

} // namespace

TEST_P(PlayerContract, AFreshPlayerHasNothingLoaded) {
    Log log(player());
    EXPECT_EQ(player().URL(), QString());
    EXPECT_EQ(player().playState(), MediaPlayer::Stopped);
    EXPECT_NE(player().openState(), MediaPlayer::MediaOpen);
    EXPECT_EQ(player().duration(), 0);
    EXPECT_EQ(player().durationString(), QStringLiteral("00:00"));
    EXPECT_EQ(player().currentPositionString(), QStringLiteral("00:00"));
    EXPECT_EQ(player().mediaName(), QString());

    // The play button with nothing loaded and nothing selected.
    player().play();
    m_world->pass(0.3);
    EXPECT_EQ(player().playState(), MediaPlayer::Stopped);
    EXPECT_TRUE(log.states.isEmpty());
    EXPECT_TRUE(log.openStates.isEmpty());
}

TEST_P(PlayerContract, AOneSecondFileRunsFromTransitioningThroughPlayingToStopped) {
    Log log(player());
    playMedia("track1.mp3");
    ASSERT_TRUE(m_world->waitFor([&] { return log.states.contains(MediaPlayer::Stopped); }));

    EXPECT_EQ(log.states,
              (QList<int>{MediaPlayer::Transitioning, MediaPlayer::Playing, MediaPlayer::Stopped}));
    EXPECT_EQ(log.openStates, (QList<int>{openstate::Opening, MediaPlayer::MediaOpen, openstate::Closed}));
    ASSERT_TRUE(log.atPlaying);
    EXPECT_EQ(log.atPlaying->name, QStringLiteral("Track 1"));
    EXPECT_EQ(log.atPlaying->title, QStringLiteral("Track 1"));
    EXPECT_EQ(log.atPlaying->author, QStringLiteral("Tester"));
    EXPECT_NEAR(log.atPlaying->duration, 1.0, 0.2);
    EXPECT_EQ(log.atPlaying->length, QStringLiteral("00:01"));
    EXPECT_EQ(log.atPlaying->openState, MediaPlayer::MediaOpen);
    EXPECT_EQ(player().URL(), media("track1.mp3"));
}

// The monitor marks such a media failed and retries it with stop and play.
TEST_P(PlayerContract, AMediaThatCannotBePlayedReachesReadyEveryTime) {
    for (const char *name : {"corrupt.mp3", "no-such-file.mp3"}) {
        SCOPED_TRACE(name);
        Log log(player());
        playMedia(name);
        ASSERT_TRUE(waitForState(MediaPlayer::Ready));
        EXPECT_FALSE(log.states.contains(MediaPlayer::Playing));
        EXPECT_FALSE(log.openStates.isEmpty());

        log.clear();
        player().stop();
        player().play();
        ASSERT_TRUE(m_world->waitFor([&] { return log.states.endsWith(MediaPlayer::Ready); }));
        EXPECT_TRUE(log.states.contains(MediaPlayer::Transitioning));
        EXPECT_FALSE(log.openStates.isEmpty());
        EXPECT_EQ(player().URL(), media(name));
    }
}

TEST_P(PlayerContract, PauseHoldsThePositionAndPlayResumesFromIt) {
    playMedia("track10s.mp3");
    ASSERT_TRUE(m_world->waitFor([&] { return player().currentPosition() >= 0.5; }));
    Log log(player());

    player().pause();
    ASSERT_TRUE(waitForState(MediaPlayer::Paused));
    m_world->pass(0.1);
    const double held = player().currentPosition();
    m_world->pass(0.4);
    EXPECT_NEAR(player().currentPosition(), held, 0.05);
    EXPECT_EQ(player().playState(), MediaPlayer::Paused);

    player().play();
    ASSERT_TRUE(waitForState(MediaPlayer::Playing));
    EXPECT_GE(player().currentPosition(), held - 0.05);
    EXPECT_TRUE(m_world->waitFor([&] { return player().currentPosition() > held + 0.3; }));
    // Neither is a change of media.
    EXPECT_EQ(log.states, (QList<int>{MediaPlayer::Paused, MediaPlayer::Playing}));
    EXPECT_TRUE(log.openStates.isEmpty());
}

TEST_P(PlayerContract, StopKeepsTheAddressAndPlayStartsItAgain) {
    playMedia("track10s.mp3");
    ASSERT_TRUE(m_world->waitFor([&] { return player().currentPosition() >= 1.0; }));
    Log log(player());

    player().stop();
    // Reported before stop() returns and never again later: the stop button
    // switches the monitor off right after, and a later signal would switch
    // it back on to find "stopped" and start the next track.
    EXPECT_EQ(player().playState(), MediaPlayer::Stopped);
    EXPECT_EQ(log.openStates.size(), 1);
    m_world->pass(0.5);
    EXPECT_EQ(log.openStates.size(), 1);
    EXPECT_EQ(player().playState(), MediaPlayer::Stopped);
    EXPECT_EQ(player().URL(), media("track10s.mp3"));
    EXPECT_EQ(player().currentPosition(), 0);

    player().play();
    ASSERT_TRUE(waitForState(MediaPlayer::Playing));
    EXPECT_LT(player().currentPosition(), 0.9);
    EXPECT_EQ(player().mediaName(), QStringLiteral("Ten Seconds"));
}

TEST_P(PlayerContract, ReplacingOneMediaByAnotherNeverLooksLikeAStop) {
    playMedia("track10s.mp3");
    ASSERT_TRUE(waitForState(MediaPlayer::Playing));
    Log log(player());

    playMedia("track2.mp3");
    ASSERT_TRUE(m_world->waitFor([&] { return log.atPlaying.has_value(); }));
    EXPECT_EQ(log.atPlaying->title, QStringLiteral("Track 2"));
    // The new media's own time runs.
    EXPECT_TRUE(m_world->waitFor([&] { return player().currentPosition() > 0.3; }));
    EXPECT_EQ(log.states, (QList<int>{MediaPlayer::Transitioning, MediaPlayer::Playing}));
    EXPECT_FALSE(log.openStates.contains(openstate::Closed));
}

TEST_P(PlayerContract, VolumeStaysBetweenSilenceAndFull) {
    const std::pair<int, int> cases[] = {{166, 100}, {100, 100}, {40, 40}, {0, 0}, {-5, 0}};
    for (const auto &[asked, set] : cases) {
        player().setVolume(asked);
        EXPECT_EQ(player().volume(), set) << "asked " << asked;
    }
    player().setMute(true);
    EXPECT_TRUE(player().mute());
    player().setMute(false);
    EXPECT_FALSE(player().mute());
}

// The knob and MPRIS read back what was set, whether the backend applies it
// in software or on the sound output, and however that output opens and closes.
TEST_P(PlayerContract, TheLevelSetIsReadBackWhilePlayingAndAfter) {
    player().setVolume(30);
    player().setMute(true);
    playMedia("track1.mp3");
    ASSERT_TRUE(waitForState(MediaPlayer::Playing));
    m_world->pass(0.3);
    EXPECT_EQ(player().volume(), 30);
    EXPECT_TRUE(player().mute());
    player().setVolume(70);
    player().setMute(false);
    ASSERT_TRUE(waitForState(MediaPlayer::Stopped));
    EXPECT_EQ(player().volume(), 70);
    EXPECT_FALSE(player().mute());
}

TEST_P(PlayerContract, SeeksStayWithinTheMediaAndNeverReopenIt) {
    playMedia("track10s.mp3");
    ASSERT_TRUE(waitForState(MediaPlayer::Playing));
    player().pause();
    ASSERT_TRUE(waitForState(MediaPlayer::Paused));
    Log log(player());

    player().setCurrentPosition(5);
    EXPECT_TRUE(m_world->waitFor([&] { return qAbs(player().currentPosition() - 5) < 0.3; }));
    // Before the start: the start, not some point counted from the end.
    player().setCurrentPosition(-3);
    EXPECT_TRUE(m_world->waitFor([&] { return player().currentPosition() < 0.3; }));
    EXPECT_EQ(player().playState(), MediaPlayer::Paused);
    EXPECT_TRUE(log.states.isEmpty());
    EXPECT_TRUE(log.openStates.isEmpty());

    // Beyond the end: the end, where the media stops as at its own end.
    const double length = player().duration();
    player().setCurrentPosition(length + 1000);
    EXPECT_LE(player().currentPosition(), length);
    ASSERT_TRUE(waitForState(MediaPlayer::Stopped));
    EXPECT_EQ(log.states, QList<int>{MediaPlayer::Stopped});
}

// Two rows of one file, or a row started again: the same address handed over
// again starts the media again, with a change of open state the monitor sees.
TEST_P(PlayerContract, TheSameAddressHandedOverAgainStartsTheMediaAgain) {
    playMedia("track10s.mp3");
    ASSERT_TRUE(m_world->waitFor([&] { return player().currentPosition() >= 1.0; }));
    Log log(player());

    playMedia("track10s.mp3");
    ASSERT_TRUE(m_world->waitFor([&] { return log.atPlaying.has_value(); }));
    EXPECT_LT(player().currentPosition(), 0.9);
    EXPECT_EQ(log.states, (QList<int>{MediaPlayer::Transitioning, MediaPlayer::Playing}));
    EXPECT_TRUE(log.openStates.contains(openstate::Opening));
    EXPECT_TRUE(log.openStates.contains(MediaPlayer::MediaOpen));
}

TEST_P(PlayerContract, AQueuedEntryFollowsWithoutAStop) {
    Log log(player());
    EXPECT_FALSE(player().queueNext(media("track2.mp3"))) << "nothing plays that it could follow";
    playMedia("track1.mp3");
    ASSERT_TRUE(waitForState(MediaPlayer::Playing));
    ASSERT_TRUE(player().queueNext(media("track2.mp3")));
    EXPECT_EQ(player().queued(), media("track2.mp3"));

    ASSERT_TRUE(m_world->waitFor([&] { return log.states.contains(MediaPlayer::Stopped); }));
    EXPECT_EQ(log.states,
              (QList<int>{MediaPlayer::Transitioning, MediaPlayer::Playing, Log::MovedOn,
                          MediaPlayer::Transitioning, MediaPlayer::Playing, MediaPlayer::Stopped}));
    EXPECT_EQ(log.movedOn, QStringList{media("track2.mp3")});
    // The second media is reported as any media is, and ends as the last one.
    EXPECT_EQ(log.openStates, (QList<int>{openstate::Opening, MediaPlayer::MediaOpen, openstate::Opening,
                                          MediaPlayer::MediaOpen, openstate::Closed}));
    EXPECT_EQ(player().URL(), media("track2.mp3"));
    EXPECT_EQ(player().title(), QStringLiteral("Track 2"));
    EXPECT_EQ(player().queued(), QString());
}

TEST_P(PlayerContract, AWithdrawnOrReplacedEntryIsNotPlayed) {
    // Withdrawn: the media ends as if nothing had been queued.
    {
        Log log(player());
        playMedia("track1.mp3");
        ASSERT_TRUE(waitForState(MediaPlayer::Playing));
        ASSERT_TRUE(player().queueNext(media("track2.mp3")));
        player().clearQueued();
        EXPECT_EQ(player().queued(), QString());
        ASSERT_TRUE(waitForState(MediaPlayer::Stopped));
        m_world->pass(0.5);
        EXPECT_EQ(player().playState(), MediaPlayer::Stopped);
        EXPECT_TRUE(log.movedOn.isEmpty());
        EXPECT_EQ(player().URL(), media("track1.mp3"));
    }
    // Replaced by a newer decision: only the newer entry follows.
    {
        Log log(player());
        playMedia("track1.mp3");
        ASSERT_TRUE(waitForState(MediaPlayer::Playing));
        ASSERT_TRUE(player().queueNext(media("track2.mp3")));
        ASSERT_TRUE(player().queueNext(media("track3.mp3")));
        ASSERT_TRUE(m_world->waitFor([&] {
            return log.atPlaying && !log.movedOn.isEmpty() && player().playState() == MediaPlayer::Playing;
        }));
        EXPECT_EQ(log.movedOn, QStringList{media("track3.mp3")});
        EXPECT_EQ(player().title(), QStringLiteral("Track 3"));
    }
    // A stop or a new address drops it.
    for (const bool byStop : {true, false}) {
        SCOPED_TRACE(byStop ? "stop" : "new address");
        Log log(player());
        playMedia("track1.mp3");
        ASSERT_TRUE(waitForState(MediaPlayer::Playing));
        ASSERT_TRUE(player().queueNext(media("track2.mp3")));
        if (byStop)
            player().stop();
        else
            playMedia("track3.mp3");
        EXPECT_EQ(player().queued(), QString());
        ASSERT_TRUE(m_world->waitFor([&] { return player().playState() == MediaPlayer::Stopped; }));
        m_world->pass(0.5);
        EXPECT_TRUE(log.movedOn.isEmpty());
    }
}

// The monitor marks it failed and retries it with stop and play, as a media
// that was started directly.
TEST_P(PlayerContract, AQueuedEntryThatCannotBePlayedFailsAsAStartedOneDoes) {
    Log log(player());
    playMedia("track1.mp3");
    ASSERT_TRUE(waitForState(MediaPlayer::Playing));
    ASSERT_TRUE(player().queueNext(media("corrupt.mp3")));
    ASSERT_TRUE(waitForState(MediaPlayer::Ready));
    EXPECT_EQ(log.movedOn, QStringList{media("corrupt.mp3")});
    EXPECT_EQ(player().URL(), media("corrupt.mp3"));
    EXPECT_FALSE(player().lastError().isEmpty());
    EXPECT_FALSE(player().audioOutputFailed());

    log.clear();
    player().stop();
    player().play();
    ASSERT_TRUE(m_world->waitFor([&] { return log.states.endsWith(MediaPlayer::Ready); }));
    EXPECT_TRUE(log.states.contains(MediaPlayer::Transitioning));

    // A good open clears the reason.
    playMedia("track1.mp3");
    ASSERT_TRUE(waitForState(MediaPlayer::Playing));
    EXPECT_EQ(player().lastError(), QString());
}

} // namespace vireon
