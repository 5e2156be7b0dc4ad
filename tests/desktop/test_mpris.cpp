// SPDX-License-Identifier: GPL-3.0-or-later
// MPRIS2 as desktops and playerctl see it, in a private session bus.
#include "desktop/Mpris.h"

#include "BusSignalRecorder.h"
#include "MprisTestFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>

using namespace vireon;

namespace {

// Checks the player's MPRIS2 service from the client's side: what clients read, and what their
// commands make the application do. The tests set state on the stub player and the recording
// target, then ask through playerctl or direct D-Bus calls. Commands come back as strings in
// target.calls, so a test clears that list before a command whose effect it compares. Play state
// changes and opened media are announced without further help, while edits to the target's fields
// are followed by mpris.notifyChanged() where a signal is expected. Signals arrive later than the
// change, so recorders are connected first and then waited on.
TEST_F(MprisTest, StatusFollowsThePlayState) {
    // MPRIS has only three statuses, so the busy states Buffering and Transitioning count as
    // Playing, and Ready, where nothing runs yet, reads as Stopped.
    const std::pair<int, const char *> cases[] = {
        {MediaPlayer::Stopped, "Stopped"},       {MediaPlayer::Playing, "Playing"},
        {MediaPlayer::Paused, "Paused"},         {MediaPlayer::Buffering, "Playing"},
        {MediaPlayer::Transitioning, "Playing"}, {MediaPlayer::Ready, "Stopped"},
    };
    for (const auto &[state, status] : cases) {
        player.setPlayState(state);
        EXPECT_EQ(Playerctl({QStringLiteral("status")}).out, QString::fromLatin1(status)) << state;
    }
    // The loop leaves the player in Ready, which reads Stopped, so Playing on the next line can
    // only come from this flag.
    target.pending = true; // a failed open the monitor will try again
    EXPECT_EQ(Playerctl({QStringLiteral("status")}).out, QStringLiteral("Playing"));
}

TEST_F(MprisTest, MetadataOfTheCurrentRow) {
    EXPECT_EQ(Playerctl({QStringLiteral("metadata"), QStringLiteral("mpris:trackid")}).out,
              QStringLiteral("'/org/mpris/MediaPlayer2/TrackList/NoTrack'")) // playerctl quotes object paths
        << "nothing is current before a media is handed to the player";

    // The second argument is the length in seconds, and 0 means the player does not know it. The
    // row's 215 s is then used, given in microseconds as 215000000.
    player.openMedia(target.track.location, 0);
    const QStringList format{
        QStringLiteral("metadata"), QStringLiteral("--format"),
        QStringLiteral("{{title}}|{{artist}}|{{mpris:length}}|{{xesam:url}}|{{mpris:trackid}}")};
    EXPECT_EQ(
        Playerctl(format).out,
        QStringLiteral("晴天|周杰伦|215000000|file:///%E9%9F%B3%E4%B9%90/a%20b.mp3|'/org/vireon/track/4'"))
        << "the row's length serves until the player knows better";
    // A length known to the player wins over the row's 215 and keeps its fraction: 215.5 s becomes
    // 215500000 microseconds.
    player.openMedia(target.track.location, 215.5);
    EXPECT_EQ(Playerctl({QStringLiteral("metadata"), QStringLiteral("mpris:length")}).out, u"215500000");
    EXPECT_EQ(Playerctl({QStringLiteral("metadata"), QStringLiteral("title")}).out, u"晴天");
    EXPECT_EQ(Playerctl({QStringLiteral("metadata"), QStringLiteral("album")}).out, u"叶惠美");

    // The new row has an id, a title and an address, but no artist, album or length, which is what
    // the checks below depend on.
    target.track = {
        7, QStringLiteral("Radio"), QString(), QStringLiteral("http://radio.example/live?x=1"), 0, QString()};
    player.openMedia(target.track.location, 0);
    // The map is read directly, so that a key that is absent can be told from one with an empty
    // value.
    const QVariantMap stream = qdbus_cast<QVariantMap>(property(kPlayer, QStringLiteral("Metadata")));
    EXPECT_EQ(stream.value(QStringLiteral("xesam:url")).toString(), u"http://radio.example/live?x=1");
    EXPECT_FALSE(stream.contains(QStringLiteral("xesam:artist")));
    EXPECT_FALSE(stream.contains(QStringLiteral("xesam:album"))) << "none rather than an empty one";
    EXPECT_FALSE(stream.contains(QStringLiteral("mpris:length"))) << "a stream of unknown length has none";
    // Seeking follows from the length: neither the row nor the player has one here, so clients are
    // told not to offer it.
    EXPECT_FALSE(property(kPlayer, QStringLiteral("CanSeek")).toBool());

    // What the station says it plays now is the title the desktop shows.
    player.announceStreamTitle(QStringLiteral("邓丽君 - 甜蜜蜜"));
    EXPECT_EQ(Playerctl({QStringLiteral("metadata"), QStringLiteral("title")}).out, u"邓丽君 - 甜蜜蜜");
}

// Play and Pause are the halves of the play/pause button: each acts only
// when it would change something.
TEST_F(MprisTest, TransportCommandsRunTheButtons) {
    struct Case {
        int state;
        const char *command;
        // The whole list expected after the command. An empty one means the command must leave the
        // target alone in that state.
        QStringList calls;
    } const cases[] = {
        {MediaPlayer::Stopped, "play", {"PlayPause"}},
        {MediaPlayer::Paused, "play", {"PlayPause"}},
        {MediaPlayer::Playing, "play", {}},
        {MediaPlayer::Playing, "pause", {"PlayPause"}},
        {MediaPlayer::Paused, "pause", {}},
        {MediaPlayer::Stopped, "pause", {}},
        {MediaPlayer::Playing, "play-pause", {"PlayPause"}},
        {MediaPlayer::Stopped, "play-pause", {"PlayPause"}},
        {MediaPlayer::Playing, "stop", {"Stop"}},
        {MediaPlayer::Playing, "next", {"Next"}},
        {MediaPlayer::Stopped, "previous", {"Previous"}},
    };
    for (const Case &c : cases) {
        player.setPlayState(c.state);
        target.calls.clear();
        // A command with no effect is still a success: play while playing exits 0 like the others.
        EXPECT_EQ(Playerctl({QString::fromLatin1(c.command)}).exitCode, 0) << c.command;
        EXPECT_EQ(target.calls, c.calls) << c.command << " in state " << c.state;
    }
}

TEST_F(MprisTest, PositionAndSeeksStayInsideTheMedia) {
    // The length of 200 s is the limit that the two 500 cases below run into.
    player.openMedia(target.track.location, 200);
    player.setCurrentPosition(12.5);
    player.setPlayState(MediaPlayer::Paused); // playerctl reads a stopped player as at 0
    EXPECT_EQ(Playerctl({QStringLiteral("position")}).out, u"12.500000");

    // Connected before the first seek, so that the list of landings compared below has them all.
    BusSignalRecorder seeked(other(), QLatin1StringView(Mpris::kObjectPath), kPlayer,
                             QStringLiteral("Seeked"));
    ASSERT_TRUE(seeked.connected);
    struct Case {
        const char *argument;
        QStringList calls;
    } const cases[] = {
        {"30", {"SeekTo 30"}}, // SetPosition
        {"5+", {"SeekTo 35"}}, // Seek
        {"50-", {"SeekTo 0"}}, // not before the start
        {"500+", {"Next"}},    // past the end: the next track
        {"500", {}},           // SetPosition past the end is ignored
    };
    // The cases depend on their order, because a relative seek starts where the one before landed:
    // 30, then 30 + 5 = 35, then 35 - 50 = -15, which is held at 0, then 0 + 500, which is past
    // 200 and becomes Next.
    for (const Case &c : cases) {
        target.calls.clear();
        Playerctl({QStringLiteral("position"), QString::fromLatin1(c.argument)});
        EXPECT_EQ(target.calls, c.calls) << c.argument;
    }
    // Each seek that happened is announced with where it landed.
    ASSERT_TRUE(SpinUntil([&] { return seeked.messages.size() >= 3; }));
    property(kRoot, QStringLiteral("Identity")); // anything more would have arrived by now
    // Landings are in microseconds, so 30 s is 30000000. The comparison is of the whole list, so a
    // Seeked signal for the skip to the next track or for the ignored position would make it fail.
    QList<qlonglong> landed;
    for (const QDBusMessage &m : seeked.messages)
        landed << m.arguments().value(0).toLongLong();
    EXPECT_EQ(landed, (QList<qlonglong>{30000000, 35000000, 0}));

    target.calls.clear();
    // The current row's path ends in 4, as the metadata test shows, and this names 3. One second
    // lies well inside the media, so the track id is the only ground for ignoring the request.
    call(kPlayer, QStringLiteral("SetPosition"),
         {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/vireon/track/3"))), qlonglong(1000000)});
    EXPECT_TRUE(target.calls.isEmpty()) << "a position for another track is ignored";
}

TEST_F(MprisTest, VolumeReadsAndSetsThroughTheKnob) {
    // The player counts volume from 0 to 100 and MPRIS from 0.0 to 1.0, so 66 reads as 0.66.
    player.setVolume(66);
    EXPECT_EQ(Playerctl({QStringLiteral("volume")}).out, u"0.660000");
    // The second case builds on the first: 0.25 sets 25, and taking 0.5 from that goes below zero
    // and is held at 0. From the starting 66 it would have given 16. At the other end 1.7 is held
    // at 100.
    const std::pair<const char *, const char *> cases[] = {
        {"0.25", "Volume 25"}, {"0.5-", "Volume 0"}, {"1.7", "Volume 100"}};
    for (const auto &[argument, call] : cases) {
        target.calls.clear();
        Playerctl({QStringLiteral("volume"), QString::fromLatin1(argument)});
        EXPECT_EQ(target.calls, QStringList{QString::fromLatin1(call)}) << argument;
    }
}

// A Volume of another type than a number is the caller's mistake, answered
// InvalidArgs; the volume stays. A read-only or unknown property says so.
TEST_F(MprisTest, AVolumeThatIsNoNumberIsRefusedAsInvalidArguments) {
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    player.setVolume(66);
    // The type decides, not whether the value could be converted: QVariant would turn the text 0.5
    // and true into numbers, yet both must be refused.
    const QVariant values[] = {QStringLiteral("loud"), QStringLiteral("0.5"), true,
                               QStringList{QStringLiteral("1")}};
    for (const QVariant &value : values) {
        SCOPED_TRACE(value.typeName());
        target.calls.clear();
        // Set is called directly to choose the D-Bus type of the value. The QDBusVariant wrapper
        // makes it the variant argument that Set expects.
        const QDBusMessage reply =
            call(properties, QStringLiteral("Set"),
                 {kPlayer, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(value))});
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply.errorName(), u"org.freedesktop.DBus.Error.InvalidArgs")
            << reply.errorMessage().toStdString();
        EXPECT_TRUE(target.calls.isEmpty());
        // Still the 66 set before the loop, so a refused value is neither passed to the target nor
        // applied to the player.
        EXPECT_EQ(player.volume(), 66);
    }
    // A whole number is a number all the same.
    call(properties, QStringLiteral("Set"),
         {kPlayer, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(1))});
    // An integer 1 is taken as 1.0, which is full volume, not as one percent.
    EXPECT_EQ(target.calls, QStringList{QStringLiteral("Volume 100")});

    // The two refusals carry different error names, so a client can tell a property it may only
    // read from one that does not exist.
    const struct {
        const char *property, *error;
    } refused[] = {{"PlaybackStatus", "org.freedesktop.DBus.Error.PropertyReadOnly"},
                   {"NoSuchThing", "org.freedesktop.DBus.Error.UnknownProperty"}};
    for (const auto &r : refused) {
        const QDBusMessage reply = call(properties, QStringLiteral("Set"),
                                        {kPlayer, QString::fromLatin1(r.property),
                                         QVariant::fromValue(QDBusVariant(QStringLiteral("x")))});
        EXPECT_EQ(reply.errorName(), QString::fromLatin1(r.error)) << r.property;
    }
    // Introspection names the standard interface once, as it names every other.
    const QString xml =
        call(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"))
            .arguments()
            .value(0)
            .toString();
    EXPECT_EQ(xml.count(u"<interface name=\"org.freedesktop.DBus.Properties\">"), 1) << xml.toStdString();
    // The type is announced as a double, although the integer above was accepted too.
    EXPECT_TRUE(xml.contains(u"<property name=\"Volume\" type=\"d\" access=\"readwrite\"/>"))
        << xml.toStdString();
}

TEST_F(MprisTest, OpenUriTakesFilesAndStreamsOnly) {
    // A nullptr marks an address that must be refused. Files reach the target as decoded local
    // paths and http addresses unchanged. A file address must be absolute and on this machine, so
    // both rel.mp3 and the one on otherhost are turned down.
    const std::pair<const char *, const char *> cases[] = {
        {"file:///music/%E6%AD%8C.mp3", "OpenUri /music/歌.mp3"},
        {"http://radio.example/live", "OpenUri http://radio.example/live"},
        {"ftp://host/a.mp3", nullptr},
        {"file:///music/媒体 目录/a.mp3", "OpenUri /music/媒体 目录/a.mp3"}, // unencoded
        {"file:rel.mp3", nullptr},
        {"file://otherhost/x.mp3", nullptr},
    };
    for (const auto &[uri, call] : cases) {
        target.calls.clear();
        Playerctl({QStringLiteral("open"), QString::fromUtf8(uri)});
        EXPECT_EQ(target.calls, call ? QStringList{QString::fromUtf8(call)} : QStringList{}) << uri;
    }
    // The caller hears why nothing was opened.
    const QDBusMessage refused =
        call(kPlayer, QStringLiteral("OpenUri"), {QStringLiteral("av://lavfi:sine")});
    // A direct call shows the error reply itself, where the loop above sees only that the target
    // was not called.
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
}

TEST_F(MprisTest, RootInterfaceNamesThePlayerAndRaisesAndQuits) {
    EXPECT_EQ(property(kRoot, QStringLiteral("Identity")).toString(), u"Vireon");
    EXPECT_EQ(property(kRoot, QStringLiteral("DesktopEntry")).toString(), u"vireon");
    EXPECT_TRUE(property(kRoot, QStringLiteral("CanQuit")).toBool());
    EXPECT_TRUE(property(kRoot, QStringLiteral("CanRaise")).toBool());
    EXPECT_FALSE(property(kRoot, QStringLiteral("HasTrackList")).toBool());
    EXPECT_TRUE(property(kRoot, QStringLiteral("SupportedUriSchemes")).toStringList().contains(u"file"));

    call(kRoot, QStringLiteral("Raise"));
    EXPECT_EQ(target.calls, QStringList{QStringLiteral("Raise")});
    const QDBusMessage reply = call(kRoot, QStringLiteral("Quit"));
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << "the caller gets its answer before the shutdown";
    // Quit reaches the target only after the reply has gone out, so it has to be waited for. The
    // count is 2 because Raise is still in the list.
    ASSERT_TRUE(SpinUntil([&] { return target.calls.size() == 2; }));
    EXPECT_EQ(target.calls.last(), u"Quit");
}

TEST_F(MprisTest, ChangesAreAnnouncedOnceEach) {
    BusSignalRecorder changes(other(), QLatin1StringView(Mpris::kObjectPath),
                              QStringLiteral("org.freedesktop.DBus.Properties"),
                              QStringLiteral("PropertiesChanged"));
    ASSERT_TRUE(changes.connected);
    // A round trip through the bus makes sure the match rule is in place.
    property(kRoot, QStringLiteral("Identity"));

    // Waits for a message that arrives after this call, so it must directly follow the change: a
    // signal delivered earlier would be counted in seen and the wait would run out. After 5
    // seconds it gives an empty map, which the checks on the result then report.
    const auto next = [&]() -> QVariantMap {
        const qsizetype seen = changes.messages.size();
        if (!SpinUntil([&] { return changes.messages.size() > seen; }, 5000))
            return {};
        const QDBusMessage m = changes.messages.last();
        // The signal's first argument names the interface that changed and its second maps the
        // changed properties to their new values.
        EXPECT_EQ(m.arguments().value(0).toString(), kPlayer);
        return qdbus_cast<QVariantMap>(m.arguments().value(1));
    };

    player.openMedia(target.track.location, 215.5); // opening: metadata and seekability
    QVariantMap changed = next();
    EXPECT_EQ(qdbus_cast<QVariantMap>(changed.value(QStringLiteral("Metadata")))
                  .value(QStringLiteral("xesam:title"))
                  .toString(),
              u"晴天");
    EXPECT_TRUE(changed.value(QStringLiteral("CanSeek")).toBool());

    player.setPlayState(MediaPlayer::Playing);
    changed = next();
    // The whole key list is compared, so sending unchanged properties along would fail here.
    EXPECT_EQ(changed.keys(), QStringList{QStringLiteral("PlaybackStatus")});
    EXPECT_EQ(changed.value(QStringLiteral("PlaybackStatus")).toString(), u"Playing");

    target.track.title = QStringLiteral("晴天 (Live)"); // the monitor refreshed the row
    // Editing the row sends nothing by itself. This call finds what differs from the last
    // announcement, here only the metadata.
    mpris.notifyChanged();
    changed = next();
    EXPECT_EQ(changed.keys(), QStringList{QStringLiteral("Metadata")});

    player.setVolume(20); // the volume knob
    mpris.notifyChanged();
    changed = next();
    EXPECT_EQ(changed.keys(), QStringList{QStringLiteral("Volume")});
    EXPECT_DOUBLE_EQ(changed.value(QStringLiteral("Volume")).toDouble(), 0.2);

    target.mode = PlayMode::SingleLoop; // chosen in the mode menu
    mpris.notifyChanged();
    changed = next();
    // Shuffle is not in the map, because it was off in the mode before and is off in this one.
    EXPECT_EQ(changed, (QVariantMap{{QStringLiteral("LoopStatus"), QStringLiteral("Track")}}));

    // Counted here rather than in next(), since the signal may already arrive while playerctl is
    // running, and next() would then wait for another.
    const qsizetype seen = changes.messages.size();
    Playerctl({QStringLiteral("shuffle"), QStringLiteral("On")}); // a client's change is announced too
    ASSERT_TRUE(SpinUntil([&] { return changes.messages.size() > seen; }, 5000));
    changed = qdbus_cast<QVariantMap>(changes.messages.last().arguments().value(1));
    // Going from single loop to random moves both properties, Track to Playlist and off to on, and
    // both come in one message.
    EXPECT_EQ(changed, (QVariantMap{{QStringLiteral("LoopStatus"), QStringLiteral("Playlist")},
                                    {QStringLiteral("Shuffle"), true}}));

    const qsizetype before = changes.messages.size();
    mpris.notifyChanged();
    // Playing was set further up already, so setting it again is no change.
    player.setPlayState(MediaPlayer::Playing);
    property(kRoot, QStringLiteral("Identity")); // anything sent would have arrived by now
    EXPECT_EQ(changes.messages.size(), before) << "nothing changed, nothing announced";
}

TEST_F(MprisTest, ASecondVireonTakesAnInstanceName) {
    // The second instance has its own player and target, so a command that went to the wrong one
    // would show in the wrong list.
    StubPlayer secondPlayer;
    RecordingTarget secondTarget(secondPlayer);
    Mpris second(secondTarget, secondPlayer);
    // Its own connection, as a second process would have.
    ASSERT_TRUE(second.registerOnBus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "second")));
    // The process id sets the instance name apart, while the first to register keeps the plain
    // name.
    const QString instance = QStringLiteral("vireon.instance%1").arg(QCoreApplication::applicationPid());
    EXPECT_EQ(mpris.serviceName(), u"org.mpris.MediaPlayer2.vireon");
    EXPECT_EQ(second.serviceName(), QStringLiteral("org.mpris.MediaPlayer2.") + instance);

    EXPECT_TRUE(Playerctl({QStringLiteral("-l")}, QString()).out.split(u'\n').contains(instance));
    secondPlayer.setPlayState(MediaPlayer::Playing);
    EXPECT_EQ(Playerctl({QStringLiteral("status")}, instance).out, u"Playing");
    Playerctl({QStringLiteral("next")}, instance);
    EXPECT_EQ(secondTarget.calls, QStringList{QStringLiteral("Next")});
    // The next command was addressed to the instance, so the first player must not have heard it.
    EXPECT_TRUE(target.calls.isEmpty());
}

TEST(MprisWithoutBus, IsNotAnError) {
    StubPlayer player;
    RecordingTarget target(player);
    Mpris mpris(target, player);
    // Set up before registering, so that the warning is caught and its text can be checked.
    WarningCapture warnings;
    // Nothing listens at this path, so the connection is never made. Registering then returns
    // false and leaves the service name empty.
    EXPECT_FALSE(mpris.registerOnBus(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"))));
    EXPECT_TRUE(mpris.serviceName().isEmpty());
    EXPECT_TRUE(warnings.text().contains(u"session bus")) << warnings.text().toStdString();
    mpris.notifyChanged(); // harmless off the bus
    mpris.notifySeeked(1);
}

} // namespace

// With nothing to play (an empty list, no media), Play, Next and Previous can
// do nothing, and desktops are told when that changes.
TEST_F(MprisTest, NothingToPlayMeansNoPlayNextOrPrevious) {
    const QStringList abilities{QStringLiteral("CanPlay"), QStringLiteral("CanGoNext"),
                                QStringLiteral("CanGoPrevious")};
    // All three start out true, so that the false values later are a real change and get
    // announced.
    for (const QString &name : abilities)
        EXPECT_TRUE(property(kPlayer, name).toBool()) << name.toStdString();
    BusSignalRecorder changes(other(), QLatin1StringView(Mpris::kObjectPath),
                              QStringLiteral("org.freedesktop.DBus.Properties"),
                              QStringLiteral("PropertiesChanged"));
    ASSERT_TRUE(changes.connected);
    target.playable = false;
    mpris.notifyChanged();
    for (const QString &name : abilities)
        EXPECT_FALSE(property(kPlayer, name).toBool()) << name.toStdString();
    // Only the presence of CanPause is checked here, not its value.
    EXPECT_FALSE(property(kPlayer, QStringLiteral("CanPause")).isNull());
    ASSERT_TRUE(SpinUntil([&] { return !changes.messages.isEmpty(); }));
    // The three abilities must come together in the first message.
    const QVariantMap changed = qdbus_cast<QVariantMap>(changes.messages.first().arguments().value(1));
    for (const QString &name : abilities) {
        // Checked before the value, because an absent key would also read as false.
        ASSERT_TRUE(changed.contains(name)) << name.toStdString();
        EXPECT_FALSE(changed.value(name).toBool());
    }
}

// A file whose name is in the code page (GBK) is named by its own bytes, so
// what the desktop opens from the address is that file.
TEST_F(MprisTest, TheAddressOfAFileNamedInTheCodePageIsItsBytes) {
    QTemporaryDir dir;
    const QByteArray gbk("\xd6\xd0\xce\xc4.mp3"); // 中文.mp3
    // Joined as bytes, since the path mixes a UTF-8 directory with a GBK name and a QString would
    // not keep those name bytes.
    const QByteArray path = dir.path().toUtf8() + '/' + gbk;
    // fopen takes the bytes as they are, so the file on disk gets exactly the GBK name.
    FILE *made = std::fopen(path.constData(), "wb");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    // The row holds the readable name, and no file with that name in UTF-8 exists, so the bytes on
    // disk have to be found from it.
    target.track.location = dir.path() + QStringLiteral("/中文.mp3");
    player.openMedia(target.track.location, 0);
    const QVariantMap meta = qdbus_cast<QVariantMap>(property(kPlayer, QStringLiteral("Metadata")));
    // Each of the four GBK bytes becomes one escape. Encoding the name as UTF-8 would give
    // %E4%B8%AD%E6%96%87, which names no file here. Slashes in the directory stay as they are.
    EXPECT_EQ(meta.value(QStringLiteral("xesam:url")).toString(),
              QStringLiteral("file://") + QString::fromUtf8(QUrl::toPercentEncoding(dir.path(), "/")) +
                  QStringLiteral("/%D6%D0%CE%C4.mp3"));
}
