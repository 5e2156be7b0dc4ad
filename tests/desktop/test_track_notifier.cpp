// SPDX-License-Identifier: GPL-3.0-or-later
// The notification of each new track, as a desktop's notification server on
// the test's private bus (tests/isolate) receives it.
#include "desktop/TrackNotifier.h"

#include "../platform/session/SessionTestSupport.h"
#include "FakeNotificationServer.h"
#include "desktop/CoverLookup.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "CoverFixtures.h"

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {

struct TrackNotifierTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "runs inside dbus-run-session";
        notifier.useBus(QDBusConnection::sessionBus());
    }
    bool waitForCalls(qsizetype n) {
        return SpinUntil([&] { return server.calls.size() >= n; }, 10000);
    }
    // The path a notification's image-path names.
    static QString ImageFile(const FakeNotificationServer::Call &call) {
        return QUrl(call.hints.value(u"image-path"_s).toString()).toLocalFile();
    }

    QTemporaryDir cache;
    CoverLookup covers{cache.filePath(u"covers"_s)};
    TrackNotifier notifier{covers};
    FakeNotificationServer server;
};

const QString kStream = u"http://radio.example/live.mp3"_s;

} // namespace

TEST_F(TrackNotifierTest, ALocalTrackIsShownWithItsTextsAndCover) {
    ASSERT_TRUE(server.start());
    notifier.trackStarted({Media(u"covered.mp3"_s), u"晴天"_s, u"周杰伦"_s, u"叶惠美"_s});
    ASSERT_TRUE(waitForCalls(1));
    const FakeNotificationServer::Call &call = server.calls[0];
    EXPECT_EQ(call.appName, u"Vireon"_s);
    EXPECT_EQ(call.replacesId, 0u);
    EXPECT_EQ(call.summary, u"晴天"_s);
    EXPECT_EQ(call.body, u"周杰伦\n叶惠美"_s);
    EXPECT_TRUE(call.actions.isEmpty());
    EXPECT_EQ(call.hints.value(u"desktop-entry"_s).toString(), u"vireon"_s);
    EXPECT_EQ(call.timeout, -1) << "the server's own time";
    const QString image = ImageFile(call);
    EXPECT_TRUE(image.startsWith(cache.filePath(u"covers/"_s))) << image.toStdString();
    EXPECT_EQ(Read(image), Read(Media(u"cover_front.jpg"_s)));
}

TEST_F(TrackNotifierTest, EachNotificationReplacesTheOneBefore) {
    ASSERT_TRUE(server.start());
    QSignalSpy shown(&notifier, &TrackNotifier::shown);
    notifier.trackStarted({Media(u"covered.flac"_s), u"One"_s, u"A"_s, {}});
    ASSERT_TRUE(SpinUntil([&] { return shown.size() == 1; }));
    notifier.trackStarted({kStream, u"Radio"_s, {}, {}});
    ASSERT_TRUE(SpinUntil([&] { return shown.size() == 2; }));
    notifier.trackStarted({Media(u"track1.mp3"_s), u"Track 1"_s, u"Tester"_s, {}});
    ASSERT_TRUE(waitForCalls(3));
    EXPECT_EQ(server.calls[1].replacesId, 41u);
    EXPECT_EQ(server.calls[2].replacesId, 41u);
    EXPECT_EQ(server.calls[1].body, QString()) << "no artist, no album";
    EXPECT_FALSE(server.calls[1].hints.contains(u"image-path"_s)) << "a stream has no cover";
    EXPECT_FALSE(server.calls[2].hints.contains(u"image-path"_s)) << "nor has a file without one";
}

// Skipping through tracks faster than their covers are found shows the one
// the user stayed on, not a bubble per track.
TEST_F(TrackNotifierTest, AQuickSkipShowsOnlyTheTrackThatStayed) {
    ASSERT_TRUE(server.start());
    notifier.trackStarted({Media(u"covered.mp3"_s), u"First"_s, {}, {}});
    notifier.trackStarted({Media(u"covered.ogg"_s), u"Second"_s, {}, {}});
    ASSERT_TRUE(waitForCalls(1));
    // The covers are found in turn: the first would have been sent before.
    EXPECT_EQ(server.calls.size(), 1);
    EXPECT_EQ(server.calls[0].summary, u"Second"_s);
    EXPECT_EQ(Read(ImageFile(server.calls[0])), Read(Media(u"cover_front.png"_s)));
}

TEST_F(TrackNotifierTest, TextsStayTextOnServersThatReadMarkup) {
    ASSERT_TRUE(server.start());
    notifier.trackStarted({kStream, u"Rock & Roll <Live>"_s, u"Tom & Jerry"_s, u"\"Best\" <of>"_s});
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(server.calls[0].summary, u"Rock & Roll <Live>"_s) << "a summary is plain text";
    EXPECT_EQ(server.calls[0].body, u"Tom &amp; Jerry\n\"Best\" &lt;of&gt;"_s);
}

TEST_F(TrackNotifierTest, TurnedOffItSendsNothing) {
    ASSERT_TRUE(server.start());
    notifier.setEnabled(false);
    QSignalSpy found(&covers, &CoverLookup::found);
    notifier.trackStarted({Media(u"covered.mp3"_s), u"Quiet"_s, {}, {}});
    covers.coverOf(Media(u"covered.mp3"_s)); // what a sender would have waited for
    ASSERT_TRUE(SpinUntil([&] { return !found.isEmpty(); }, 10000));
    notifier.setEnabled(true);
    notifier.trackStarted({kStream, u"Heard"_s, {}, {}});
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(server.calls.size(), 1);
    EXPECT_EQ(server.calls[0].summary, u"Heard"_s);
}

// Without a notification server the call fails quietly; one that starts
// later shows the next track as a bubble of its own.
TEST_F(TrackNotifierTest, WithoutAServerNothingIsShownUntilOneComes) {
    WarningCapture warnings;
    notifier.trackStarted({kStream, u"Unseen"_s, {}, {}});
    // The error reply has come back when a call queued after it is answered.
    QDBusMessage ping = QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                                       u"org.freedesktop.DBus.Peer"_s, u"Ping"_s);
    QDBusPendingCall pong = QDBusConnection::sessionBus().asyncCall(ping);
    ASSERT_TRUE(SpinUntil([&] { return pong.isFinished(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.text().toStdString();
    ASSERT_TRUE(server.start());
    notifier.trackStarted({kStream, u"Seen"_s, {}, {}});
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(server.calls[0].summary, u"Seen"_s);
    EXPECT_EQ(server.calls[0].replacesId, 0u);
}
