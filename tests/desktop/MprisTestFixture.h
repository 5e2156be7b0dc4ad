// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The MPRIS tests' fixture: a Mpris on the private session bus of the test
// (tests/isolate), a target that records what the buttons would do, and
// playerctl as desktops use it.
#include "desktop/Mpris.h"

#include "../platform/session/SessionTestSupport.h"
#include "StubPlayer.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QProcess>

namespace vireon {

// Stands in for the main window: records each command and changes the
// player the way the buttons do.
class RecordingTarget : public MprisTarget {
public:
    explicit RecordingTarget(StubPlayer &player) : m_player(player) {}

    void PlayPause() override {
        calls << QStringLiteral("PlayPause");
        m_player.playState() == MediaPlayer::Playing ? m_player.pause() : m_player.play();
    }
    void Stop() override { calls << QStringLiteral("Stop"); }
    void Next() override { calls << QStringLiteral("Next"); }
    void Previous() override { calls << QStringLiteral("Previous"); }
    void SeekTo(double seconds) override {
        calls << QStringLiteral("SeekTo %1").arg(seconds);
        m_player.setCurrentPosition(seconds);
    }
    void SetVolumePercent(int percent) override {
        calls << QStringLiteral("Volume %1").arg(percent);
        m_player.setVolume(percent);
    }
    void OpenUri(const QString &where) override { calls << QStringLiteral("OpenUri ") + where; }
    void Raise() override { calls << QStringLiteral("Raise"); }
    void Quit() override { calls << QStringLiteral("Quit"); }
    TrackMeta currentTrack() const override { return track; }
    bool startPending() const override { return pending; }
    bool canPlay() const override { return playable; }
    PlayMode playMode() const override { return mode; }
    void setPlayMode(PlayMode to) override {
        calls << QStringLiteral("Mode %1").arg(int(to));
        mode = to;
    }

    QStringList calls;
    TrackMeta track;
    PlayMode mode = PlayMode::ListLoop;
    bool pending = false;
    bool playable = true;

private:
    StubPlayer &m_player;
};

struct Outcome {
    int exitCode = -1;
    QString out;
};

// playerctl runs while our event loop serves its calls.
inline Outcome Playerctl(const QStringList &args, const QString &player = QStringLiteral("vireon")) {
    QProcess p;
    QStringList all = args;
    if (!player.isEmpty())
        all = QStringList{QStringLiteral("-p"), player} << args;
    p.start(QStringLiteral("playerctl"), all);
    EXPECT_TRUE(WaitWithEvents(p)) << args.join(u' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed()};
}

class MprisTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "runs inside dbus-run-session";
        target.track = {
            4,   QStringLiteral("晴天"),  QStringLiteral("周杰伦"), QStringLiteral("/音乐/a b.mp3"),
            215, QStringLiteral("叶惠美")};
        ASSERT_TRUE(mpris.registerOnBus());
    }

    // A second connection, as another program on the bus.
    QDBusConnection other() { return QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other"); }

    // Calls without blocking our own event loop, which must serve the call.
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            mpris.serviceName(), QLatin1StringView(Mpris::kObjectPath), interface, method);
        m.setArguments(args);
        QDBusPendingCall pending = other().asyncCall(m);
        EXPECT_TRUE(SpinUntil([&] { return pending.isFinished(); }));
        return pending.reply();
    }
    QVariant property(const QString &interface, const QString &name) {
        const QDBusMessage reply =
            call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    StubPlayer player;
    RecordingTarget target{player};
    Mpris mpris{target, player};
};

inline const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
inline const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace vireon
