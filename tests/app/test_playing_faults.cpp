// SPDX-License-Identifier: GPL-3.0-or-later
// Faults seen from outside while playing, through the whole player with
// the player module on generated tracks: a pause lost during a retry, Next
// stuck on the last row, MPRIS naming a removed row's neighbour, the status
// line naming the track before a failed row.
#include "../desktop/BusSignalRecorder.h"
#include "WholePlayer.h"
#include "core/ClockText.h"
#include "platform/MediaPlayer.h"
#include "platform/picture/PictureElement.h"

#include <QAction>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QLabel>
#include <QMouseEvent>

using namespace vireon;
using vireon::test::Media;

namespace {

struct PlayingFaults : test::WholePlayer {
    void start(const QStringList &files) {
        launch(files);
        ASSERT_TRUE(waitFor([&] { return !app->mpris().serviceName().isEmpty(); }));
    }
    bool playing(int row) {
        return waitFor([&] {
            return app->player().playState() == MediaPlayer::Playing &&
                   app->transport().currentRow() == row && started.contains(row);
        });
    }
    QString status() const { return app->main().statusLabel()->text(); }
    // The titles desktops were told, in order, from the bus.
    static QStringList AnnouncedTitles(const BusSignalRecorder &changes) {
        QStringList titles;
        for (const QDBusMessage &m : changes.messages) {
            const QVariantMap changed = qdbus_cast<QVariantMap>(m.arguments().value(1));
            if (!changed.contains(QStringLiteral("Metadata")))
                continue;
            const QVariantMap meta = qdbus_cast<QVariantMap>(changed.value(QStringLiteral("Metadata")));
            const QString title = meta.value(QStringLiteral("xesam:title")).toString();
            if (!title.isEmpty() && (titles.isEmpty() || titles.last() != title))
                titles << title;
        }
        return titles;
    }
    void remove(int row) {
        app->listControl().selectRow(row);
        app->menu().removeActions()[0]->trigger(); // "删除" the selected row
    }
};

} // namespace

// A good row, a broken file and a good row in list loop: Next onto the broken
// row, then pause (or stop) while it is retried. Nothing plays until play, and
// desktops see it paused (or stopped); play goes on from there.
TEST_F(PlayingFaults, APauseOrStopDuringAPendingStartHolds) {
    const struct {
        const char *name;
        std::function<void(PlayingFaults &)> hold;
        const char *mprisStatus;
    } cases[] = {
        {"the play button",
         [](PlayingFaults &t) { t.app->main().clickButton(MainWindow::Button::PlayPause); }, "Paused"},
        {"MPRIS Pause", [](PlayingFaults &t) { t.playerctl({QStringLiteral("pause")}); }, "Paused"},
        {"the stop button", [](PlayingFaults &t) { t.app->main().clickButton(MainWindow::Button::Stop); },
         "Stopped"},
    };
    start({Media("track10s.mp3"), Media("corrupt.mp3"), Media("track1.mp3")});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        app->transport().startRow(0);
        ASSERT_TRUE(playing(0));
        app->main().clickButton(MainWindow::Button::Next);
        ASSERT_TRUE(waitFor([&] { return app->listControl().ItemState(1) == RowFailed; }));
        c.hold(*this);
        QTest::qWait(4000); // three retries and the skip would be over by now
        EXPECT_FALSE(started.contains(2)) << "the next good row started";
        EXPECT_NE(app->player().playState(), MediaPlayer::Playing);
        EXPECT_EQ(app->mpris().playbackStatus(), QString::fromUtf8(c.mprisStatus));
        EXPECT_EQ(playerctl({QStringLiteral("status")}), QString::fromUtf8(c.mprisStatus));
        if (QByteArrayView(c.mprisStatus) == "Paused") {
            // Play takes the start up again: the broken row is retried, then skipped.
            app->main().clickButton(MainWindow::Button::PlayPause);
            EXPECT_TRUE(playing(2));
        }
        app->transport().stop();
        app->listControl().setItemState(1, RowNormal);
    }
}

// Next on the last row and Previous on the first wrap in list loop; in
// sequential play Next on the last row starts nothing, and the time label
// goes on with the track that plays.
TEST_F(PlayingFaults, NextAndPreviousWrapInListLoopAndTheTimeFollowsWhatPlays) {
    start({Media("track10s.mp3"), Media("track1.mp3"), Media("track10s.mp3")});
    ASSERT_EQ(app->transport().playMode(), PlayMode::ListLoop);
    app->transport().startRow(2);
    ASSERT_TRUE(playing(2));
    app->main().clickButton(MainWindow::Button::Next);
    ASSERT_TRUE(playing(0)) << "Next on the last row wraps to the first";
    app->main().clickButton(MainWindow::Button::Previous);
    ASSERT_TRUE(playing(2)) << "Previous on the first row wraps to the last";

    app->transport().setPlayMode(PlayMode::Sequential);
    ASSERT_TRUE(waitFor([&] { return app->player().currentPosition() > 1.0; }));
    app->main().clickButton(MainWindow::Button::Next);
    EXPECT_EQ(app->transport().currentRow(), 2);
    QTest::qWait(1500);
    const double position = app->player().currentPosition();
    EXPECT_GT(position, 2.0);
    EXPECT_TRUE(waitFor([&] {
        return app->main().timeLabel()->text() == ClockText(app->player().currentPosition());
    })) << app->main().timeLabel()->text().toStdString()
        << " at " << position;
    EXPECT_TRUE(status().startsWith(u"Ten Seconds")) << status().toStdString();
}

// The last row fails in list loop: after its retries the first row plays.
TEST_F(PlayingFaults, AFailingLastRowInListLoopGoesOnToTheFirst) {
    start({Media("track1.mp3"), Media("corrupt.mp3")});
    app->transport().startRow(1);
    ASSERT_TRUE(waitFor([&] { return started.contains(0); }, 30000));
    EXPECT_EQ(app->listControl().ItemState(1), RowFailed);
    EXPECT_EQ(app->listControl().ItemState(0), RowPlaying);
}

// While a row fails, the status line names it, not the track before it.
TEST_F(PlayingFaults, TheStatusLineOfAFailedRowNamesThatRow) {
    start({Media("track10s.mp3"), Media("corrupt.mp3")});
    app->transport().setPlayMode(PlayMode::SinglePlay);
    app->transport().startRow(0);
    ASSERT_TRUE(playing(0));
    ASSERT_TRUE(waitFor([&] { return status().startsWith(u"Ten Seconds"); }));
    app->main().clickButton(MainWindow::Button::Next);
    ASSERT_TRUE(waitFor([&] { return app->listControl().ItemState(1) == RowFailed; }));
    EXPECT_TRUE(waitFor([&] { return status() == u"无法播放：corrupt"; }, 3000)) << status().toStdString();
}

// Removing the playing row, or a row above it, leaves MPRIS naming the track
// that plays on.
TEST_F(PlayingFaults, MprisMetadataFollowsWhatPlaysAfterARowIsRemoved) {
    start({Media("track1.mp3"), Media("track10s.mp3"), Media("track2.mp3")});
    app->transport().startRow(1);
    ASSERT_TRUE(playing(1));
    ASSERT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("title")}), u"Ten Seconds");
    remove(0); // a row above it
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("title")}), u"Ten Seconds");
    EXPECT_EQ(app->transport().playingRow(), 0);
    remove(0); // the playing row itself
    ASSERT_EQ(app->player().playState(), MediaPlayer::Playing);
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("title")}), u"Ten Seconds");
    EXPECT_TRUE(
        playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:url")}).endsWith(u"track10s.mp3"));
}

// A drag of the seek knob is announced with Seeked, as a seek over D-Bus is;
// each track reaches desktops with one title (its tag), not the row's file
// name first.
TEST_F(PlayingFaults, EveryUserSeekIsAnnouncedAndEachTrackHasOneTitle) {
    start({Media("track10s.mp3"), Media("track1.mp3")});
    QDBusConnection bus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener"));
    BusSignalRecorder changes(bus, QStringLiteral("/org/mpris/MediaPlayer2"),
                              QStringLiteral("org.freedesktop.DBus.Properties"),
                              QStringLiteral("PropertiesChanged"));
    BusSignalRecorder seeked(bus, QStringLiteral("/org/mpris/MediaPlayer2"),
                             QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Seeked"));
    ASSERT_TRUE(changes.connected && seeked.connected);
    ASSERT_EQ(app->listControl().CellText(0, Column::Title), u"track10s")
        << "the row starts with its file name";
    app->transport().setPlayMode(PlayMode::Sequential);
    app->transport().startRow(0);
    ASSERT_TRUE(playing(0));
    app->main().clickButton(MainWindow::Button::Next);
    ASSERT_TRUE(playing(1));
    ASSERT_TRUE(waitFor([&] { return AnnouncedTitles(changes).size() >= 2; }));
    EXPECT_EQ(AnnouncedTitles(changes),
              (QStringList{QStringLiteral("Ten Seconds"), QStringLiteral("Track 1")}));

    app->transport().startRow(0);
    ASSERT_TRUE(playing(0));
    QWidget *knob = app->main().seekKnob();
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF at) {
        QMouseEvent e(type, at, knob->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(knob, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {0, 5});
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {1800 / 15.0, 5}); // half way
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {1800 / 15.0, 5});
    ASSERT_TRUE(waitFor([&] { return !seeked.messages.isEmpty(); }, 5000)) << "a knob seek is announced";
    // Where it landed: forward into the track, where the player now is.
    const double landed = seeked.messages.first().arguments().value(0).toLongLong() / 1e6;
    EXPECT_GT(landed, 2.0);
    // The engine's thread takes the seek in a moment after it is announced.
    EXPECT_TRUE(waitFor([&] { return std::abs(landed - app->player().currentPosition()) < 0.5; }, 3000))
        << landed << " announced, the player is at " << app->player().currentPosition();
}
