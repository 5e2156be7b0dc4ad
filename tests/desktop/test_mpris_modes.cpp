// SPDX-License-Identifier: GPL-3.0-or-later
// MPRIS's loop status and shuffle switch, as playerctl shows and sets them.
#include "MprisTestFixture.h"

using namespace vireon;

namespace {

// One play mode stands behind MPRIS's loop status and shuffle switch.
TEST_F(MprisTest, LoopStatusAndShuffleShowThePlayMode) {
    // SinglePlay and Sequential look the same to a client, so a mode cannot be worked out from the
    // two properties alone.
    const std::tuple<PlayMode, const char *, const char *> cases[] = {
        {PlayMode::SinglePlay, "None", "Off"}, {PlayMode::SingleLoop, "Track", "Off"},
        {PlayMode::Sequential, "None", "Off"}, {PlayMode::ListLoop, "Playlist", "Off"},
        {PlayMode::Random, "Playlist", "On"}, // random never runs out of rows
    };
    for (const auto &[mode, loop, shuffle] : cases) {
        target.mode = mode;
        EXPECT_EQ(Playerctl({QStringLiteral("loop")}).out, QString::fromLatin1(loop)) << int(mode);
        EXPECT_EQ(Playerctl({QStringLiteral("shuffle")}).out, QString::fromLatin1(shuffle)) << int(mode);
    }
}

// A request changes the mode only if the mode does not already show it. None from ListLoop picks
// Sequential, but SinglePlay already reads as None and stays, so the user's choice is not lost.
TEST_F(MprisTest, SettingLoopStatusOrShuffleMovesTheModeMenu) {
    using M = PlayMode;
    struct Case {
        M from;
        const char *command, *argument;
        M to; // from itself: the mode already shows it, nothing is chosen
    } const cases[] = {
        {M::ListLoop, "loop", "None", M::Sequential},     {M::SingleLoop, "loop", "None", M::Sequential},
        {M::Random, "loop", "None", M::Sequential},       {M::SinglePlay, "loop", "None", M::SinglePlay},
        {M::Sequential, "loop", "None", M::Sequential},   {M::ListLoop, "loop", "Track", M::SingleLoop},
        {M::Random, "loop", "Track", M::SingleLoop},      {M::SingleLoop, "loop", "Track", M::SingleLoop},
        {M::SinglePlay, "loop", "Playlist", M::ListLoop}, {M::Sequential, "loop", "Playlist", M::ListLoop},
        {M::Random, "loop", "Playlist", M::Random},       {M::SingleLoop, "shuffle", "On", M::Random},
        {M::Random, "shuffle", "On", M::Random},          {M::Sequential, "shuffle", "Off", M::Sequential},
        {M::ListLoop, "shuffle", "Toggle", M::Random},
    };
    for (const Case &c : cases) {
        target.mode = c.from;
        // Tells Mpris of the mode written just above, so each case starts from its own mode and
        // not from the one the last case left.
        mpris.notifyChanged();
        target.calls.clear();
        const QString what = QStringLiteral("%1 %2 from %3").arg(c.command, c.argument).arg(int(c.from));
        EXPECT_EQ(Playerctl({QString::fromLatin1(c.command), QString::fromLatin1(c.argument)}).exitCode, 0);
        // The target records a choice as Mode and the number of the enum value. A request that is
        // already met must record nothing, not the same mode again.
        EXPECT_EQ(target.calls,
                  c.to == c.from ? QStringList{} : QStringList{QStringLiteral("Mode %1").arg(int(c.to))})
            << what.toStdString();
        EXPECT_EQ(target.mode, c.to) << what.toStdString();
    }
}

// Shuffle on and off again comes back to where the user was.
TEST_F(MprisTest, ShuffleOffGoesBackToTheModeItReplaced) {
    // No notifyChanged() here: turning shuffle on has to note the current mode by itself before
    // replacing it.
    for (const PlayMode before : {PlayMode::Sequential, PlayMode::SinglePlay, PlayMode::SingleLoop}) {
        target.mode = before;
        Playerctl({QStringLiteral("shuffle"), QStringLiteral("On")});
        // Stops the test if shuffle did not turn on, since the check after Off would then pass
        // without anything having moved.
        ASSERT_EQ(target.mode, PlayMode::Random);
        Playerctl({QStringLiteral("shuffle"), QStringLiteral("Off")});
        EXPECT_EQ(target.mode, before);
    }
    // Random chosen in the menu, from list loop: off goes back there.
    target.mode = PlayMode::ListLoop;
    // ListLoop must be seen before Random overwrites it, because the target holds only the current
    // mode. The last mode replaced in the loop above was SingleLoop.
    mpris.notifyChanged();
    target.mode = PlayMode::Random;
    mpris.notifyChanged();
    Playerctl({QStringLiteral("shuffle"), QStringLiteral("Toggle")});
    EXPECT_EQ(target.mode, PlayMode::ListLoop);
}

TEST_F(MprisTest, AnUnknownLoopStatusChangesNothing) {
    // Built by hand so that a value outside None, Track and Playlist reaches the service itself.
    QDBusMessage set = QDBusMessage::createMethodCall(
        mpris.serviceName(), QLatin1StringView(Mpris::kObjectPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    set << kPlayer << QStringLiteral("LoopStatus")
        << QVariant::fromValue(QDBusVariant(QStringLiteral("Forever")));
    // Sent without blocking, because the service answers from this same thread's event loop, which
    // SpinUntil keeps running.
    QDBusPendingCall pending = other().asyncCall(set);
    ASSERT_TRUE(SpinUntil([&] { return pending.isFinished(); }));
    EXPECT_TRUE(target.calls.isEmpty());
    // ListLoop is the mode the fixture starts with.
    EXPECT_EQ(target.mode, PlayMode::ListLoop);
}

} // namespace
