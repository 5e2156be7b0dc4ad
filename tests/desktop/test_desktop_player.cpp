// SPDX-License-Identifier: GPL-3.0-or-later
// The whole player in-process, as the desktop sees it: the cover MPRIS gives
// playerctl, the notification of each new track, the tray's tip. Under Xvfb
// and a private D-Bus session with its own cache folder (tests/isolate).
#include "app/Composition.h"

#include "../platform/session/SessionTestSupport.h"
#include "FakeNotificationServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "CoverFixtures.h"

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {

// Where the player keeps a picture: $XDG_CACHE_HOME/vireon/covers, by hash.
QString StoredCoverOf(const QString &picture, const QString &suffix) {
    // The expected path is worked out from the fixture's own bytes, without asking the player, so
    // a wrong folder, hash or suffix shows up as a difference.
    const QString cache = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"));
    const QByteArray hash =
        QCryptographicHash::hash(Read(Media(picture)), QCryptographicHash::Sha256).toHex();
    return cache + u"/vireon/covers/"_s + QString::fromLatin1(hash) + u'.' + suffix;
}

// A test calls start(), then play(), then waits with playing(). Members go in reverse order: the
// player is destroyed before home, so its folder outlasts it.
struct DesktopPlayer : ::testing::Test {
    QTemporaryDir home;
    std::unique_ptr<Composition> app;
    FakeNotificationServer server;

    // With the variable empty, StoredCoverOf() would build a path from the root,
    // "/vireon/covers/...".
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_CACHE_HOME")) << "runs in tests/isolate";
    }

    // The list must be on disk before the Composition is made on the same folder. The rows follow
    // the order of files, so play(0) means the first of them.
    void start(const QStringList &files, const Settings &settings = {}) {
        QByteArray list;
        // Each row is four quoted fields; the first is the file name without its suffix, "covered"
        // for covered.mp3. It differs from the media's own title "Covered", which lets a test tell
        // the two apart.
        for (const QString &f : files)
            list += "\"" + QFileInfo(f).completeBaseName().toUtf8() + "\",\"\",\"00:00\",\"" + f.toUtf8() +
                    "\"\r\n";
        QFile out(home.filePath(u"default.lst"_s));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(list);
        out.close();
        app = std::make_unique<Composition>(home.path(), settings);
        app->show();
        // Past the first frame: on the bus, the tray made.
        ASSERT_TRUE(waitFor([&] { return !app->mpris().serviceName().isEmpty() && app->tray(); }));
    }
    // Runs the event loop until done() holds and returns at once when it does. On a timeout it
    // gives false and fails nothing by itself, so callers wrap it in an ASSERT or EXPECT.
    bool waitFor(const std::function<bool()> &done, int ms = 20000) { return QTest::qWaitFor(done, ms); }
    // Returns without waiting for the sound to start; playing() does the waiting.
    void play(int row) {
        app->transport().setCurrentRow(row);
        app->transport().PlayTrack(Direction::Current);
    }
    // Both halves are needed: the state alone could still be that of the row before, and the row
    // alone does not say that playback has begun.
    bool playing(int row) {
        return waitFor([&] {
            return app->transport().playing().playingRow() == row &&
                   app->player().playState() == MediaPlayer::Playing;
        });
    }

    // playerctl waits on the bus for our answer: the event loop runs meanwhile.
    QString playerctl(const QStringList &args) {
        QProcess p;
        p.start(u"playerctl"_s, QStringList{u"-p"_s, u"vireon"_s} + args);
        EXPECT_TRUE(WaitWithEvents(p)) << args.join(u' ').toStdString();
        // The exit code is not looked at, so a run that prints nothing gives an empty string. The
        // track without a cover relies on this.
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};

} // namespace

// The row without a cover comes last, after two that have one, so an address left over from the
// track before would be noticed.
TEST_F(DesktopPlayer, PlayerctlSeesTheCoverOfEachTrack) {
    QTemporaryDir album;
    const QString beside = album.filePath(u"track1.mp3"_s);
    ASSERT_TRUE(QFile::copy(Media(u"track1.mp3"_s), beside));
    ASSERT_TRUE(QFile::copy(Media(u"cover_front.png"_s), album.filePath(u"Folder.PNG"_s)));
    start({Media(u"covered.mp3"_s), beside, Media(u"track2.mp3"_s)});
    app->transport().setPlayMode(PlayMode::SinglePlay);

    struct Case {
        int row;
        QString artUrl;
    } const cases[] = {
        {0, QUrl::fromLocalFile(StoredCoverOf(u"cover_front.jpg"_s, u"jpg"_s)).toString()}, // embedded
        {1, QUrl::fromLocalFile(StoredCoverOf(u"cover_front.png"_s, u"png"_s)).toString()}, // beside it
        {2, QString()},                                                                     // none
    };
    for (const Case &c : cases) {
        play(c.row);
        ASSERT_TRUE(playing(c.row)) << c.row;
        QString seen;
        // The cover may arrive after playback starts, so playerctl is run again until the answer
        // fits. The last answer is kept in seen for the failure message.
        EXPECT_TRUE(waitFor(
            [&] {
                seen = playerctl({u"metadata"_s, u"mpris:artUrl"_s});
                return seen == c.artUrl;
            },
            10000))
            << c.row << ": " << seen.toStdString();
        // The address can be right while no picture is stored there, so the file itself must hold
        // bytes.
        if (!c.artUrl.isEmpty()) {
            EXPECT_FALSE(Read(QUrl(c.artUrl).toLocalFile()).isEmpty());
        }
    }
}

TEST_F(DesktopPlayer, EachNewTrackIsNotifiedWithTheMediasTextsAndCover) {
    // The server takes its name before the player starts, so that the first track's call finds it.
    ASSERT_TRUE(server.start());
    start({Media(u"covered.mp3"_s), Media(u"track1.mp3"_s)});
    app->transport().setPlayMode(PlayMode::Sequential);
    play(0);
    // Only row 0 is started here; the second call comes from the player moving on by itself, hence
    // the longer wait. The check is fatal because the next line indexes both calls.
    ASSERT_TRUE(waitFor([&] { return server.calls.size() >= 2; }, 30000)) << server.calls.size();
    // These refer into the server's list, which another Notify may move. No events run from here
    // to the end of the test, so none can be added.
    const FakeNotificationServer::Call &first = server.calls[0], &second = server.calls[1];
    EXPECT_EQ(first.summary, u"Covered"_s) << "the media's title, not the row's file name";
    // Two texts on two lines; the second track below has one, and no empty line after it.
    EXPECT_EQ(first.body, u"Tester\nPicture Album"_s);
    EXPECT_EQ(QUrl(first.hints.value(u"image-path"_s).toString()).toLocalFile(),
              StoredCoverOf(u"cover_front.jpg"_s, u"jpg"_s));
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(second.summary, u"Track 1"_s);
    EXPECT_EQ(second.body, u"Tester"_s);
    EXPECT_FALSE(second.hints.contains(u"image-path"_s));
    // 41 is the id the server gave the first bubble: its counter went from 0 to 1, plus 40.
    EXPECT_EQ(second.replacesId, 41u) << "the first bubble gives way";
}

TEST_F(DesktopPlayer, NotifyOffShowsNoBubble) {
    ASSERT_TRUE(server.start());
    Settings settings;
    settings.notify = false;
    start({Media(u"covered.mp3"_s)}, settings);
    app->transport().setPlayMode(PlayMode::SinglePlay);
    play(0);
    ASSERT_TRUE(playing(0));
    // The cover has been found (the moment a bubble would go out), and a
    // call would have reached the server in far less than the wait.
    ASSERT_TRUE(waitFor([&] { return app->mpris().metadata().contains(u"mpris:artUrl"_s); }));
    // Nothing signals that a call did not come, so the test has to let time pass with events
    // running before it looks.
    QTest::qWait(500);
    EXPECT_TRUE(server.calls.isEmpty());
}

TEST_F(DesktopPlayer, TheTrayTipNamesWhatPlays) {
    start({Media(u"track10s.mp3"_s)});
    // Read before play(), this is the tip of an idle player, and stopping must bring it back.
    EXPECT_EQ(app->tray()->icon().toolTip(), u"Vireon"_s);
    play(0);
    ASSERT_TRUE(playing(0));
    EXPECT_TRUE(waitFor([&] { return app->tray()->icon().toolTip() == u"Ten Seconds - Tester"_s; }))
        << app->tray()->icon().toolTip().toStdString();
    app->transport().stop();
    EXPECT_TRUE(waitFor([&] { return app->tray()->icon().toolTip() == u"Vireon"_s; }))
        << app->tray()->icon().toolTip().toStdString();
}
