// SPDX-License-Identifier: GPL-3.0-or-later
// The whole player in list loop for five minutes, and at least until the
// list has been played round twice: 100 one-second tracks played by the engine
// into a PulseAudio null sink, watched and driven over MPRIS as a desktop
// would, with the lyrics window open and a loopback lyric server answering,
// failing and never answering its searches in turn (SoakLyrics.h).
// Afterwards: no crash, every row played, resident memory grew by less than
// 5 MiB over the loop after the first, the list file holds the rows, and the
// lyrics side saw every kind of answer without harm.
//   VIREON_SOAK_SECONDS overrides the five minutes; 0 stops after one round.
#include "SoakLyrics.h"
#include "SoakWorld.h"

#include "core/CodePage.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

using namespace vireon;

namespace {

const QString kService = QStringLiteral("org.mpris.MediaPlayer2.vireon");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

QVariant PlayerProperty(const QString &name) {
    QDBusInterface properties(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"));
    const QDBusReply<QDBusVariant> reply = properties.call(QStringLiteral("Get"), kPlayer, name);
    return reply.isValid() ? reply.value().variant() : QVariant();
}

// The local path of the track MPRIS says is loaded, empty if none.
QString PlayingPath() {
    QVariantMap metadata;
    const QVariant v = PlayerProperty(QStringLiteral("Metadata"));
    if (v.canConvert<QDBusArgument>())
        v.value<QDBusArgument>() >> metadata;
    else
        metadata = v.toMap();
    return QUrl(metadata.value(QStringLiteral("xesam:url")).toString()).toLocalFile();
}

TEST(Soak, ListLoopPlaysEveryRowWithoutGrowing) {
    const int seconds = qEnvironmentVariableIsSet("VIREON_SOAK_SECONDS")
                            ? qEnvironmentVariableIntValue("VIREON_SOAK_SECONDS")
                            : 300;
    SoakWorld world;
    ASSERT_TRUE(world.makeTracks(100)) << world.why().toStdString();
    ASSERT_TRUE(world.startSound()) << world.why().toStdString();
    LyricsSide lyrics(world);
    ASSERT_TRUE(lyrics.start()) << lyrics.why().toStdString();

    QProcess player;
    player.setProcessEnvironment(world.playerEnvironment());
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    player.start(QStringLiteral(VIREON_EXECUTABLE),
                 QStringList{QStringLiteral("--home"), world.home()} + lyrics.playerArguments());
    ASSERT_TRUE(player.waitForStarted(10000));
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus->isServiceRegistered(kService).value(); }, 20000));
    ASSERT_TRUE(lyrics.playerStarted()) << lyrics.why().toStdString();
    QDBusInterface(kService, kPath, kPlayer).call(QStringLiteral("Play"));

    QHash<QString, int> rowOf;
    for (int i = 0; i < world.rows().size(); ++i)
        rowOf.insert(world.rows()[i].path, i);
    QSet<QString> played;
    QList<qint64> rssAtLoopEnd; // KiB, each time the first row starts again after all were played
    qint64 mostAfterFirstLoop = 0;
    const qsizetype roundsWanted = seconds > 0 ? 2 : 1;
    QString last;
    QElapsedTimer clock, sampled;
    clock.start();
    sampled.start();
    // However slow the machine, the second round must end; fifteen minutes is a hang.
    while ((clock.elapsed() < seconds * 1000LL || rssAtLoopEnd.size() < roundsWanted) &&
           clock.elapsed() < 900 * 1000LL && player.state() == QProcess::Running) {
        QTest::qWait(100);
        if (!rssAtLoopEnd.isEmpty() && sampled.elapsed() >= 1000) {
            mostAfterFirstLoop = std::max(mostAfterFirstLoop, ResidentKiB(player.processId()));
            sampled.restart();
        }
        if (PlayerProperty(QStringLiteral("PlaybackStatus")).toString() != u"Playing")
            continue;
        const QString path = PlayingPath();
        if (path.isEmpty() || path == last)
            continue;
        last = path;
        ASSERT_TRUE(rowOf.contains(path)) << path.toStdString();
        lyrics.rowStarted();
        if (rowOf.value(path) == 0 && played.size() == world.rows().size())
            rssAtLoopEnd.append(ResidentKiB(player.processId()));
        played.insert(path);
    }
    ASSERT_EQ(player.state(), QProcess::Running)
        << "the player ended after " << clock.elapsed() / 1000 << " s, "
        << (player.exitStatus() == QProcess::CrashExit ? "killed by signal " : "with status ")
        << player.exitCode();
    std::cout << "soak: " << clock.elapsed() / 1000 << " s, " << rssAtLoopEnd.size()
              << " rounds of the list ended; resident KiB at each round's end:";
    for (const qint64 kib : rssAtLoopEnd)
        std::cout << ' ' << kib;
    std::cout << "; most after the first: " << mostAfterFirstLoop << std::endl;
    std::cout << "soak: " << lyrics.figures().toStdString() << std::endl;

    player.terminate(); // SIGTERM: the shutdown a desktop session gives it
    ASSERT_TRUE(player.waitForFinished(20000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);

    EXPECT_EQ(played.size(), world.rows().size());
    ASSERT_GE(rssAtLoopEnd.size(), roundsWanted)
        << "rounds of the list ended in " << clock.elapsed() / 1000 << " s";
    if (roundsWanted > 1) {
        EXPECT_LT(std::max(mostAfterFirstLoop, rssAtLoopEnd.last()) - rssAtLoopEnd.first(), 5 * 1024);
    }

    QFile list(world.listFile());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const ListFileContent saved = DecodeListFile(list.readAll(), CodePage());
    EXPECT_TRUE(saved.whole);
    EXPECT_EQ(saved.rows, world.rows());
    EXPECT_EQ(lyrics.problems(), QString());
}

} // namespace
