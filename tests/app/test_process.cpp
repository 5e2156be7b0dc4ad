// The vireon executable as a user starts and ends it.
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

struct Vireon {
    QProcess process;
    explicit Vireon(const QString &home, const QStringList &arguments = {}, const QString &folder = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VIREON_STARTUP_REPORT"), QStringLiteral("1"));
        env.insert(QStringLiteral("VIREON_AO"), QStringLiteral("null"));
        env.remove(QStringLiteral("VIREON_HOME"));
        process.setProcessEnvironment(env);
        if (!folder.isEmpty())
            process.setWorkingDirectory(folder);
        process.start(QStringLiteral(VIREON_EXECUTABLE),
                      QStringList{QStringLiteral("--home"), home} + arguments);
    }
    // Up: both windows have painted their first frame.
    bool waitUp() {
        return QTest::qWaitFor(
            [&] {
                m_stderr += process.readAllStandardError();
                return m_stderr.contains("vireon-first-frame");
            },
            20000);
    }
    bool terminate() {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        return process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit;
    }
    QByteArray m_stderr;
};

QByteArray Read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Touch(const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("not really audio");
}

// What playerctl says of the running Vireon; empty while it is not on the bus.
QString Ctl(const QStringList &arguments) {
    QProcess ctl;
    ctl.start(QStringLiteral("playerctl"),
              QStringList{QStringLiteral("-p"), QStringLiteral("vireon")} + arguments);
    ctl.waitForFinished(5000);
    return QString::fromUtf8(ctl.readAllStandardOutput()).trimmed();
}

// The abstract socket name a Vireon on home listens on, as anyone of the same
// user can work it out.
QString InstanceName(const QString &home) {
    const QByteArray hash =
        QCryptographicHash::hash(QFileInfo(home).canonicalFilePath().toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("vireon-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash.toHex().left(32)));
}

} // namespace

TEST(Process, FirstStartInAnEmptyHomeAndShutdownOnSigterm) {
    QTemporaryDir home;
    Vireon v(home.path());
    ASSERT_TRUE(v.waitUp());
    EXPECT_TRUE(QDir(home.path()).exists(QStringLiteral("Download")));
    EXPECT_TRUE(QDir(home.path()).exists(QStringLiteral("Lrc")));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("default.lst"))));
    ASSERT_TRUE(v.terminate());
    EXPECT_EQ(v.process.exitCode(), 0);
    EXPECT_EQ(Read(home.filePath(QStringLiteral("default.lst"))), QByteArray())
        << "an empty list leaves an empty file";
}

TEST(Process, SigtermRewritesTheListFileWhole) {
    QTemporaryDir home;
    // Written by another program: GBK text, LF line ends, a stray line at the end.
    const QByteArray gbkTitle("\xd4\xc2\xc1\xc1", 4); // 月亮
    QFile f(home.filePath(QStringLiteral("default.lst")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"" + gbkTitle +
            "\",\"A\",\"03:00\",\"/music/a.mp3\"\n\"B\",\"\",\"00:00\",\"http://h/b.mp3\"\n");
    f.close();
    Vireon v(home.path());
    ASSERT_TRUE(v.waitUp());
    ASSERT_TRUE(v.terminate());
    EXPECT_EQ(Read(home.filePath(QStringLiteral("default.lst"))),
              "\"" + gbkTitle +
                  "\",\"A\",\"03:00\",\"/music/a.mp3\"\r\n\"B\",\"\",\"00:00\",\"http://h/b.mp3\"\r\n");
}

TEST(Process, AListThatCannotBeWrittenEndsWithStatusOne) {
    QTemporaryDir home;
    // A folder where the list file belongs: no write can replace it, not even root's.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("default.lst")));
    Vireon v(home.path());
    ASSERT_TRUE(v.waitUp());
    ASSERT_TRUE(v.terminate());
    EXPECT_EQ(v.process.exitCode(), 1);
    v.m_stderr += v.process.readAllStandardError();
    EXPECT_TRUE(v.m_stderr.contains("播放列表保存失败")) << v.m_stderr.toStdString();
}

TEST(Process, ASecondStartEndsByItselfAndTheFirstGoesOn) {
    QTemporaryDir home;
    Vireon first(home.path());
    ASSERT_TRUE(first.waitUp());
    Vireon second(home.path());
    ASSERT_TRUE(second.process.waitForFinished(15000)) << "the second process ends by itself";
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_FALSE(second.process.readAllStandardError().contains("vireon-first-frame"))
        << "it showed no window";
    EXPECT_EQ(first.process.state(), QProcess::Running);
    ASSERT_TRUE(first.terminate());
}

TEST(Process, ASecondStartHandsItsFilesToTheRunningOneFromItsOwnFolder) {
    QTemporaryDir home, elsewhere;
    QFile song(elsewhere.filePath(QStringLiteral("歌.wav")));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write("RIFF");
    song.close();
    Vireon first(home.path());
    ASSERT_TRUE(first.waitUp());
    Vireon second(home.path(), {QStringLiteral("--enqueue"), QStringLiteral("歌.wav")}, elsewhere.path());
    ASSERT_TRUE(second.process.waitForFinished(15000));
    EXPECT_EQ(second.process.exitCode(), 0);
    Vireon bare(home.path());
    ASSERT_TRUE(bare.process.waitForFinished(15000)) << "a second start without files tells nothing";
    // The running one read the relative name against the second start's
    // folder; the autosave writes the row.
    const QString row = QStringLiteral("\"歌.wav\",\"\",\"00:00\",\"%1\"\r\n").arg(song.fileName());
    const QByteArray expected = QStringEncoder("GB18030").encode(row);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Read(home.filePath(QStringLiteral("default.lst"))) == expected; },
                                15000))
        << Read(home.filePath(QStringLiteral("default.lst"))).toStdString();
    ASSERT_TRUE(first.terminate());
    EXPECT_EQ(Read(home.filePath(QStringLiteral("default.lst"))), expected);
}

// Twenty starts at once: one becomes the player, every other hands its file
// over and hears it was taken, and none is lost.
TEST(Process, TwentyStartsAtOnceLeaveTwentyRows) {
    QTemporaryDir home, music;
    constexpr int kStarts = 20;
    std::vector<std::unique_ptr<Vireon>> starts;
    for (int i = 0; i < kStarts; ++i)
        Touch(music.filePath(QStringLiteral("s%1.mp3").arg(i)));
    for (int i = 0; i < kStarts; ++i)
        starts.push_back(std::make_unique<Vireon>(
            home.path(), QStringList{QStringLiteral("--enqueue"), QStringLiteral("s%1.mp3").arg(i)},
            music.path()));
    // All but one end by themselves, each with 0: its file was taken.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::count_if(starts.begin(), starts.end(), [](const auto &v) {
                       return v->process.state() == QProcess::NotRunning;
                   }) == kStarts - 1;
        },
        60000));
    Vireon *player = nullptr;
    for (const auto &v : starts) {
        if (v->process.state() != QProcess::NotRunning) {
            player = v.get();
            continue;
        }
        EXPECT_EQ(v->process.exitCode(), 0) << v->process.readAllStandardError().toStdString();
    }
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->waitUp());
    ASSERT_TRUE(player->terminate());
    const QByteArray list = Read(home.filePath(QStringLiteral("default.lst")));
    EXPECT_EQ(list.count("\r\n"), kStarts) << list.toStdString();
    for (int i = 0; i < kStarts; ++i)
        EXPECT_TRUE(list.contains(QStringLiteral("/s%1.mp3\"").arg(i).toUtf8())) << i;
}

// Another program of this user holds the name and reads what comes but never
// answers: the start says who holds it and fails, instead of vanishing.
TEST(Process, ASquattedInstanceNameIsToldAndTheStartFails) {
    QTemporaryDir home;
    Touch(home.filePath(QStringLiteral("t1.mp3")));
    QLocalServer squatter;
    squatter.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    ASSERT_TRUE(squatter.listen(InstanceName(home.path())));
    QObject::connect(&squatter, &QLocalServer::newConnection, [&squatter] {
        while (QLocalSocket *peer = squatter.nextPendingConnection())
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer] { peer->readAll(); });
    });
    for (const QStringList &line : {QStringList{home.filePath(QStringLiteral("t1.mp3"))}, QStringList{}}) {
        Vireon v(home.path(), line);
        // The squatter runs in this process: keep its event loop going.
        ASSERT_TRUE(QTest::qWaitFor([&] { return v.process.state() == QProcess::NotRunning; }, 30000));
        const QByteArray err = v.m_stderr + v.process.readAllStandardError();
        EXPECT_NE(v.process.exitCode(), 0) << line.join(u' ').toStdString();
        EXPECT_TRUE(err.contains("pid " + QByteArray::number(getpid()))) << err.toStdString();
        EXPECT_FALSE(err.contains("vireon-first-frame"));
    }
}

// The volume, mute and play mode a session ends with are where the next one
// starts; a first start plays at the level its knob shows.
TEST(Process, ARestartKeepsVolumeAndPlayMode) {
    QTemporaryDir home;
    const QString stateFile = qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/vireon/state");
    QFile::remove(stateFile);
    const auto volume = [] { return Ctl({QStringLiteral("volume")}).toDouble(); };
    {
        Vireon first(home.path());
        ASSERT_TRUE(first.waitUp());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Ctl({QStringLiteral("status")}).isEmpty(); }, 20000));
        EXPECT_NEAR(volume(), 0.65, 0.005) << "the knob starts at 65 %";
        Ctl({QStringLiteral("volume"), QStringLiteral("0.3")});
        Ctl({QStringLiteral("loop"), QStringLiteral("Track")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Ctl({QStringLiteral("loop")}) == u"Track"; }, 10000));
        EXPECT_NEAR(volume(), 0.3, 0.005);
        ASSERT_TRUE(first.terminate());
        EXPECT_EQ(first.process.exitCode(), 0);
    }
    EXPECT_TRUE(QFile::exists(stateFile));
    Vireon again(home.path());
    ASSERT_TRUE(again.waitUp());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Ctl({QStringLiteral("status")}).isEmpty(); }, 20000));
    EXPECT_NEAR(volume(), 0.3, 0.005);
    EXPECT_EQ(Ctl({QStringLiteral("loop")}), u"Track");
    ASSERT_TRUE(again.terminate());
}

// Desktops learn what Vireon opens from two places, the desktop file and
// MPRIS: both say the same.
TEST(Process, MprisSupportsWhatTheDesktopFileOffers) {
    QFile desktop(QStringLiteral(VIREON_SOURCE_DIR "/packaging/vireon.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    QStringList offered;
    for (const QByteArray &line : desktop.readAll().split('\n'))
        if (line.startsWith("MimeType="))
            offered = QString::fromUtf8(line.mid(9)).split(u';', Qt::SkipEmptyParts);
    ASSERT_FALSE(offered.isEmpty());

    QTemporaryDir home;
    Vireon v(home.path());
    ASSERT_TRUE(v.waitUp());
    QStringList supported;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QDBusInterface root(QStringLiteral("org.mpris.MediaPlayer2.vireon"),
                                QStringLiteral("/org/mpris/MediaPlayer2"),
                                QStringLiteral("org.mpris.MediaPlayer2"), QDBusConnection::sessionBus());
            supported = root.property("SupportedMimeTypes").toStringList();
            return !supported.isEmpty();
        },
        20000));
    EXPECT_EQ(supported, offered);
    ASSERT_TRUE(v.terminate());
}

TEST(Process, HelpAndBadUsageEndBeforeAnyWindow) {
    QTemporaryDir home;
    Vireon help(home.path(), {QStringLiteral("--help")});
    ASSERT_TRUE(help.process.waitForFinished(15000));
    EXPECT_EQ(help.process.exitCode(), 0);
    EXPECT_TRUE(help.process.readAllStandardOutput().contains("--enqueue"));
    Vireon bad(home.path(), {QStringLiteral("--no-such-option")});
    ASSERT_TRUE(bad.process.waitForFinished(15000));
    EXPECT_EQ(bad.process.exitCode(), 2);
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Lrc")))) << "nothing was started";
}

TEST(Process, AFolderOnTheCommandLineIsWalkedAndItsFirstRowStarts) {
    QTemporaryDir home, music;
    ASSERT_TRUE(QDir(music.path()).mkdir(QStringLiteral("sub")));
    for (const char *name : {"b.mp3", "a.wma", "sub/c.mp3"}) {
        QFile f(music.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not really audio");
    }
    Vireon v(home.path(), {music.path()});
    ASSERT_TRUE(v.waitUp());
    // The desktop sees what started: the walk's first row (the WMA pass first).
    const QString first = music.filePath(QStringLiteral("a.wma"));
    const bool started = QTest::qWaitFor(
        [&] {
            QProcess ctl;
            ctl.start(QStringLiteral("playerctl"), {QStringLiteral("-p"), QStringLiteral("vireon"),
                                                    QStringLiteral("metadata"), QStringLiteral("xesam:url")});
            ctl.waitForFinished(5000);
            return QString::fromUtf8(ctl.readAllStandardOutput()).trimmed() ==
                   QUrl::fromLocalFile(first).toString();
        },
        20000);
    EXPECT_TRUE(started);
    ASSERT_TRUE(v.terminate());
    const QByteArray list = Read(home.filePath(QStringLiteral("default.lst")));
    const qsizetype a = list.indexOf("a.wma"), b = list.indexOf("b.mp3"), c = list.indexOf("sub/c.mp3");
    EXPECT_TRUE(a >= 0 && a < b && b < c) << list.toStdString();
}
