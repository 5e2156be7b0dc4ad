// SPDX-License-Identifier: GPL-3.0-or-later
// The vireon executable with LRC files no window could lay out in time: one
// line of a million letters, 340,000 lines on one time, 400,000 tags on one
// line. With the lyrics window open (a click on "歌词", as a user opens it)
// the player keeps answering MPRIS while the track plays, says once on
// stderr what it left out, and ends on SIGTERM.
#include "XdoTool.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kService = u"org.mpris.MediaPlayer2.vireon"_s;

// MPRIS's PlaybackStatus, or "" when no answer came within timeoutMs. The
// call blocks this thread only; the player is another process.
QString PlaybackStatus(int timeoutMs) {
    QDBusMessage get = QDBusMessage::createMethodCall(kService, u"/org/mpris/MediaPlayer2"_s,
                                                      u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << u"org.mpris.MediaPlayer2.Player"_s << u"PlaybackStatus"_s;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

} // namespace

TEST(LyricsProcess, NoLrcFileFreezesThePlayer) {
    const QByteArray oneLongLine = "[00:01.00]" + QByteArray(1000000, 'A') + "\r\n";
    QByteArray oneTime, manyTags;
    for (int i = 0; i < 340000; ++i)
        oneTime += "[00:01.00]x\n";
    for (int i = 0; i < 400000; ++i)
        manyTags += "[00:01.00]";
    manyTags += "la\r\n";
    struct Case {
        const char *name;
        QByteArray lrc;
    };
    const Case cases[] = {
        {"one line of a million letters", oneLongLine},
        {"340,000 lines on one time", oneTime},
        {"400,000 tags on one line", manyTags},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home, music;
        // Beside the track under its own file name: found whatever title the
        // row shows when it starts (its tags may still be on their way).
        QFile lrc(music.filePath(u"song.lrc"_s));
        ASSERT_TRUE(lrc.open(QIODevice::WriteOnly));
        lrc.write(c.lrc);
        lrc.close();
        const QString track = music.filePath(u"song.mp3"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VIREON_GENERATED_DATA "/track10s.mp3"), track));
        QFile conf(music.filePath(u"vireon.conf"_s));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[lyrics]\nlrclib=\n"); // nothing is asked of any server
        conf.close();

        QProcess vireon;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"VIREON_AO"_s, u"null"_s);
        vireon.setProcessEnvironment(env);
        vireon.start(QStringLiteral(VIREON_EXECUTABLE),
                     {u"--home"_s, home.path(), u"--config"_s, conf.fileName(), track});
        ASSERT_TRUE(vireon.waitForStarted(10000));
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bus->isServiceRegistered(kService).value(); }, 20000));
        // A click on the main window's "歌词" label, as a user opens it.
        ASSERT_TRUE(vireon::test::ClickUntilShown(u"Vireon ver1.0"_s, {58, 36}, u"歌词"_s))
            << "the lyrics window showed after a click on 歌词";

        // Past the line's time (1 s) the lines show. While they do, every
        // question is answered: a frozen window answered none for minutes.
        // (How quickly: bench/lyrics.sh.)
        ASSERT_TRUE(QTest::qWaitFor([] { return PlaybackStatus(2000) == u"Playing"_s; }, 15000));
        QTest::qWait(1500);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(PlaybackStatus(2000), u"Playing"_s) << "question " << i;
            QTest::qWait(100);
        }
        QByteArray stderrText;
        (void)QTest::qWaitFor(
            [&] {
                stderrText += vireon.readAllStandardError();
                return stderrText.contains("beyond what is shown");
            },
            5000);
        EXPECT_EQ(stderrText.count("beyond what is shown"), 1) << "said once: " << stderrText.toStdString();
        ::kill(static_cast<pid_t>(vireon.processId()), SIGTERM);
        EXPECT_TRUE(vireon.waitForFinished(15000)) << "SIGTERM is handled";
        if (vireon.state() != QProcess::NotRunning) {
            vireon.kill();
            vireon.waitForFinished();
        }
    }
}
