// SPDX-License-Identifier: GPL-3.0-or-later
// The vireon executable as a user starts and ends it.
#include "XdoTool.h"
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Vireon {
    QProcess process;
    // rawOperands: more operands given as bytes, which need not be UTF-8
    // (QProcess would encode a QString); a shell puts them on the command line.
    // locale: LANG for the process, LC_ALL and LC_CTYPE unset.
    explicit Vireon(const QString &home, const QStringList &arguments = {}, const QString &folder = {},
                    const QList<QByteArray> &rawOperands = {}, const QString &locale = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!locale.isEmpty()) {
            env.remove(QStringLiteral("LC_ALL"));
            env.remove(QStringLiteral("LC_CTYPE"));
            env.insert(QStringLiteral("LANG"), locale);
        }
        env.insert(QStringLiteral("VIREON_STARTUP_REPORT"), QStringLiteral("1"));
        env.insert(QStringLiteral("VIREON_AO"), QStringLiteral("null"));
        env.remove(QStringLiteral("VIREON_HOME"));
        process.setProcessEnvironment(env);
        if (!folder.isEmpty())
            process.setWorkingDirectory(folder);
        const QStringList args = QStringList{QStringLiteral("--home"), home} + arguments;
        if (rawOperands.isEmpty()) {
            process.start(QStringLiteral(VIREON_EXECUTABLE), args);
            return;
        }
        QString script = QStringLiteral("exec \"$0\" \"$@\"");
        for (qsizetype i = 0; i < rawOperands.size(); ++i) {
            QString octal;
            for (char c : rawOperands[i])
                octal += QStringLiteral("\\0%1").arg(uint(uchar(c)), 3, 8, QLatin1Char('0'));
            env.insert(QStringLiteral("VIREON_TEST_OPERAND%1").arg(i), octal);
            script += QStringLiteral(" \"$(printf %b \"$VIREON_TEST_OPERAND%1\")\"").arg(i);
        }
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("/bin/sh"),
                      QStringList{QStringLiteral("-c"), script, QStringLiteral(VIREON_EXECUTABLE)} + args);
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

// The "<missing>" text keeps a file that cannot be opened apart from an empty one, which gives an
// empty array.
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
    // Checked while the program still runs, so the file found after the shutdown must have been
    // written in between.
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
    // The title's four GBK bytes come back unchanged, while both rows now end in CRLF instead of
    // LF.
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
    // terminate still succeeds here: a failed save is an orderly exit, told apart by its status
    // and its message.
    ASSERT_TRUE(v.terminate());
    EXPECT_EQ(v.process.exitCode(), 1);
    // waitUp stopped reading at the first frame, so what the shutdown wrote is still waiting in
    // the process.
    v.m_stderr += v.process.readAllStandardError();
    EXPECT_TRUE(v.m_stderr.contains("播放列表保存失败")) << v.m_stderr.toStdString();
}

TEST(Process, ASecondStartEndsByItselfAndTheFirstGoesOn) {
    QTemporaryDir home;
    Vireon first(home.path());
    ASSERT_TRUE(first.waitUp());
    // The same home is what makes this a second start of the same program.
    Vireon second(home.path());
    ASSERT_TRUE(second.process.waitForFinished(15000)) << "the second process ends by itself";
    EXPECT_EQ(second.process.exitCode(), 0);
    // waitUp was not called on second, so all it wrote to stderr is still unread here.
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
    const QString row = QStringLiteral("\"歌\",\"\",\"00:00\",\"%1\"\r\n").arg(song.fileName());
    const QByteArray expected = QStringEncoder("GB18030").encode(row);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Read(home.filePath(QStringLiteral("default.lst"))) == expected; }, 15000))
        << Read(home.filePath(QStringLiteral("default.lst"))).toStdString();
    ASSERT_TRUE(first.terminate());
    EXPECT_EQ(Read(home.filePath(QStringLiteral("default.lst"))), expected);
}

// One xdotool command's output lines; none when it failed or took too long.
QStringList Xdo(const QStringList &args) {
    return QString::fromUtf8(vireon::test::Xdo(args)).split(u'\n', Qt::SkipEmptyParts);
}

// A second start that names nothing is someone looking for the player: the
// running one comes to the front with its windows, out of the tray or
// minimised where there is no tray, and the start ends with 0 once it has
// answered.
TEST(Process, ASecondStartWithoutFilesBringsTheRunningOneToTheFront) {
    for (const bool tray : {true, false}) {
        SCOPED_TRACE(tray ? "hidden in the tray" : "minimised, no tray");
        QProcess trayer;
        if (tray) {
            trayer.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("bottom")});
            ASSERT_TRUE(trayer.waitForStarted()) << "trayer is missing";
        }
        QTemporaryDir home;
        Vireon first(home.path());
        ASSERT_TRUE(first.waitUp());
        const QString pid = QString::number(first.process.processId());
        const auto shown = [&] {
            QStringList ids = Xdo(
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid});
            ids.sort();
            return ids;
        };
        const QStringList mains =
            Xdo({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"), pid,
                 QStringLiteral("--name"), QStringLiteral("ver1")});
        ASSERT_EQ(mains.size(), 1) << mains.join(u' ').toStdString();
        // The main window and the playlist, and the icon once the tray holds it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown().size() == (tray ? 3 : 2); }, 20000))
            << shown().join(u' ').toStdString();
        const QStringList before = shown();
        // The minimise button, at (257, 13) px in the main window: into the tray,
        // or (a bare X server has no taskbar) the playlist goes with it.
        Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), mains[0], QStringLiteral("257"),
             QStringLiteral("13"), QStringLiteral("click"), QStringLiteral("1")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown().size() == 1; }, 10000))
            << shown().join(u' ').toStdString();

        Vireon second(home.path());
        ASSERT_TRUE(second.process.waitForFinished(15000));
        EXPECT_EQ(second.process.exitCode(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == before; }, 10000))
            << shown().join(u' ').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Xdo({QStringLiteral("getwindowfocus")}) == mains; }, 10000))
            << "the main window has the focus";
        ASSERT_TRUE(first.terminate());
        trayer.kill();
        trayer.waitForFinished();
    }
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

// The volume, play mode and current row a session ends with are where the
// next one starts, however it ended: shut down, or killed with no chance to
// write anything at its end (SIGKILL, as a crash, a power cut or a logout
// that kills it leave it). A first start plays at the level its knob shows.
TEST(Process, ARestartKeepsVolumeModeAndRowEvenAfterAKill) {
    const QString stateFile = qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/vireon/state");
    const QString opened = QStringLiteral(VIREON_GENERATED_DATA "/track10s.mp3");
    const auto volume = [] { return Ctl({QStringLiteral("volume")}).toDouble(); };
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal == SIGKILL ? "SIGKILL" : "SIGTERM");
        QTemporaryDir home;
        QFile::remove(stateFile);
        const QString list = home.filePath(QStringLiteral("default.lst"));
        {
            Vireon first(home.path(),
                         {QStringLiteral("--enqueue"), QStringLiteral(VIREON_GENERATED_DATA "/track1.mp3"),
                          QStringLiteral(VIREON_GENERATED_DATA "/track2.mp3")});
            ASSERT_TRUE(first.waitUp());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Ctl({QStringLiteral("status")}).isEmpty(); }, 20000));
            EXPECT_NEAR(volume(), 0.65, 0.005) << "the knob starts at 65 %";
            Ctl({QStringLiteral("volume"), QStringLiteral("0.3")});
            // A third row, started: the current row is 2.
            Ctl({QStringLiteral("open"), QUrl::fromLocalFile(opened).toString()});
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return Ctl({QStringLiteral("status")}) == u"Playing"; }, 20000));
            Ctl({QStringLiteral("stop")});
            Ctl({QStringLiteral("loop"), QStringLiteral("Track")});
            ASSERT_TRUE(QTest::qWaitFor([&] { return Ctl({QStringLiteral("loop")}) == u"Track"; }, 10000));
            EXPECT_NEAR(volume(), 0.3, 0.005);
            if (signal == SIGKILL) {
                // Within moments of the last change both files hold it.
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] {
                        const QByteArray state = Read(stateFile);
                        return state.contains("volume=30\n") && state.contains("mode=1\n") &&
                               state.contains("row=2\n") && Read(list).count("\r\n") == 3;
                    },
                    15000))
                    << Read(stateFile).toStdString();
                first.process.kill();
                ASSERT_TRUE(first.process.waitForFinished(15000));
            } else {
                ASSERT_TRUE(first.terminate());
                EXPECT_EQ(first.process.exitCode(), 0);
            }
        }
        Vireon again(home.path());
        ASSERT_TRUE(again.waitUp());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Ctl({QStringLiteral("status")}).isEmpty(); }, 20000));
        EXPECT_NEAR(volume(), 0.3, 0.005);
        EXPECT_EQ(Ctl({QStringLiteral("loop")}), u"Track");
        Ctl({QStringLiteral("play")});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return Ctl({QStringLiteral("metadata"), QStringLiteral("xesam:url")}) ==
                       QUrl::fromLocalFile(opened).toString();
            },
            20000))
            << "the remembered row plays";
        ASSERT_TRUE(again.terminate());
    }
}

// The covers kept for desktops are bounded: a start removes those used least
// lately beyond 500, and leaves what is not a cover alone.
TEST(Process, AStartPrunesTheCoverStore) {
    const QDir store(qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/vireon/covers"));
    ASSERT_TRUE(store.mkpath(QStringLiteral(".")));
    for (int i = 0; i < 520; ++i)
        Touch(store.filePath(QString::number(i).rightJustified(64, u'0') + QStringLiteral(".jpg")));
    Touch(store.filePath(QStringLiteral("mine.txt")));
    QTemporaryDir home;
    Vireon v(home.path());
    ASSERT_TRUE(v.waitUp());
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.entryList(QDir::Files).size() == 501; }, 15000))
        << store.entryList(QDir::Files).size();
    EXPECT_TRUE(store.exists(QStringLiteral("mine.txt")));
    ASSERT_TRUE(v.terminate());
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
    // Status 2 sets bad usage apart from a list that could not be saved, which ends with 1.
    EXPECT_EQ(bad.process.exitCode(), 2);
    // A normal start creates Lrc in the home, so its absence shows that neither run got that far.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Lrc")))) << "nothing was started";
}

TEST(Process, AFolderOnTheCommandLineIsWalkedAndItsFirstRowStarts) {
    QTemporaryDir home, music;
    ASSERT_TRUE(QDir(music.path()).mkdir(QStringLiteral("sub")));
    // Created in an order that differs from the expected a.wma, b.mp3, sub/c.mp3, so the creation
    // order cannot pass for the walk's.
    for (const char *name : {"b.mp3", "a.wma", "sub/c.mp3"}) {
        QFile f(music.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not really audio");
    }
    Vireon v(home.path(), {music.path()});
    ASSERT_TRUE(v.waitUp());
    // The desktop sees what started: the walk's first row (the WMA pass first).
    const QString first = music.filePath(QStringLiteral("a.wma"));
    // Each poll runs playerctl afresh until it names the expected file. Blocking on it is fine
    // here because the player is a separate process with its own event loop.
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
    // indexOf gives -1 for a missing name, so this one chain checks presence and order: without
    // b.mp3, a < b is already false.
    EXPECT_TRUE(a >= 0 && a < b && b < c) << list.toStdString();
}

// Without a code page in the settings, the list file is written in the one
// the locale's language had on the old system, and read back the same after
// a restart; a setting wins over the locale.
TEST(Process, TheListFileIsInTheCodePageOfTheLocaleAcrossARestart) {
    const struct {
        const char *locale, *title, *codePage, *setting;
    } cases[] = {
        {"ru_RU.UTF-8", "Песня", "windows-1251", nullptr}, {"zh_TW.UTF-8", "夜來香", "Big5", nullptr},
        {"zh_CN.UTF-8", "甜蜜蜜", "GB18030", nullptr},     {"C", "甜蜜蜜", "GB18030", nullptr},
        {"ru_RU.UTF-8", "甜蜜蜜", "GB18030", "GB18030"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.codePage);
        QTemporaryDir home, music, config;
        const QString song = music.filePath(QString::fromUtf8(c.title) + QStringLiteral(".mp3"));
        QFile f(song);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not really audio");
        f.close();
        QStringList options;
        if (c.setting) {
            const QString path = config.filePath(QStringLiteral("vireon.conf"));
            QFile conf(path);
            ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
            conf.write(QByteArray("[text]\ncodepage=") + c.setting + "\n");
            conf.close();
            options = {QStringLiteral("--config"), path};
        }
        const QByteArray expected =
            QStringEncoder(c.codePage)
                .encode(
                    QStringLiteral("\"%1\",\"\",\"00:00\",\"%2\"\r\n").arg(QString::fromUtf8(c.title), song));
        const QString list = home.filePath(QStringLiteral("default.lst"));
        {
            Vireon v(home.path(), options + QStringList{QStringLiteral("--enqueue"), song}, {}, {},
                     QString::fromUtf8(c.locale));
            ASSERT_TRUE(v.waitUp());
            EXPECT_TRUE(QTest::qWaitFor([&] { return Read(list) == expected; }, 15000))
                << Read(list).toStdString();
            ASSERT_TRUE(v.terminate());
        }
        EXPECT_EQ(Read(list), expected);
        // Read again and written again on the way out: the same bytes.
        Vireon again(home.path(), options, {}, {}, QString::fromUtf8(c.locale));
        ASSERT_TRUE(again.waitUp());
        ASSERT_TRUE(again.terminate());
        EXPECT_EQ(Read(list), expected);
    }
}

// Files of every format the player plays, named on the command line, become
// rows with their tags and length from the start; a file whose tags cannot be
// read (Matroska's, beyond this TagLib) shows its name.
TEST(Process, EveryFormatIsAddedWithItsTagsAndLength) {
    QTemporaryDir home;
    QStringList files;
    QString expected;
    for (const char *name : {"tagged.flac", "tagged.ogg", "tagged.opus", "tagged.m4a", "tagged.wav",
                             "tagged.wv", "tagged.mka"}) {
        const QString path = QStringLiteral(VIREON_GENERATED_DATA "/") + QString::fromUtf8(name);
        files << path;
        expected += path.endsWith(QStringLiteral(".mka"))
                        ? QStringLiteral("\"tagged\",\"\",\"00:00\",\"%1\"\r\n").arg(path)
                        : QStringLiteral("\"晴天\",\"周杰伦\",\"00:01\",\"%1\"\r\n").arg(path);
    }
    Vireon v(home.path(), QStringList{QStringLiteral("--enqueue")} + files, {}, {},
             QStringLiteral("zh_CN.UTF-8"));
    ASSERT_TRUE(v.waitUp());
    const QString list = home.filePath(QStringLiteral("default.lst"));
    const QByteArray bytes = QStringEncoder("GB18030").encode(expected);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Read(list) == bytes; }, 15000))
        << QString(QStringDecoder("GB18030").decode(Read(list))).toStdString();
    ASSERT_TRUE(v.terminate());
}

TEST(Process, NamesInTheCodePageAreAddedShownKeptAndFoundAgain) {
    // GBK names, as old archives and unzipped Windows folders have them:
    // 歌 is B8E8, 老歌 C0CF B8E8. One file given on the command line, one
    // found by the walk inside a folder so named.
    QTemporaryDir home, music;
    const QByteArray root = QFile::encodeName(music.path());
    ASSERT_TRUE(QDir(music.path()).mkdir(QStringLiteral("dir")));
    auto write = [](const QByteArray &name) {
        QFile f(QString::fromUtf8(name)); // placeholder name, renamed below to the bytes
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not really audio");
        f.close();
    };
    write(root + "/dir/a.wma");
    ASSERT_EQ(::rename(root + "/dir/a.wma", root + "/dir/\xB8\xE8.wma"), 0);
    ASSERT_EQ(::rename(root + "/dir", root + "/\xC0\xCF\xB8\xE8"), 0);
    write(root + "/a.mp3");
    ASSERT_EQ(::rename(root + "/a.mp3", root + "/\xB8\xE8.mp3"), 0);

    // Untagged: each row is titled by its name without the extension.
    const QByteArray expected = "\"\xB8\xE8\",\"\",\"00:00\",\"" + root +
                                "/\xC0\xCF\xB8\xE8/\xB8\xE8.wma\"\r\n" + "\"\xB8\xE8\",\"\",\"00:00\",\"" +
                                root + "/\xB8\xE8.mp3\"\r\n";
    const QString list = home.filePath(QStringLiteral("default.lst"));
    {
        Vireon v(home.path(), {QStringLiteral("--enqueue")}, {},
                 {root + "/\xC0\xCF\xB8\xE8", root + "/\xB8\xE8.mp3"});
        ASSERT_TRUE(v.waitUp()) << v.m_stderr.toStdString();
        // The list file is GB18030: the decoded names are their own bytes again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Read(list) == expected; }, 15000))
            << Read(list).toStdString();
        ASSERT_TRUE(v.terminate());
        EXPECT_FALSE(v.m_stderr.contains("no such file")) << v.m_stderr.toStdString();
    }
    // After a restart the rows are there and their files found: a walk of
    // the same folder over them adds nothing that differs.
    Vireon again(home.path());
    ASSERT_TRUE(again.waitUp());
    ASSERT_TRUE(again.terminate());
    EXPECT_EQ(Read(list), expected);
}

TEST(Process, OnlyDamageInTheListFileKeepsABackupAndWhatIsUnsafeNeverSurvives) {
    const QByteArray good = "\"B\",\"\",\"00:00\",\"/music/b.mp3\"\r\n";
    const struct {
        const char *what;
        QByteArray before, after; // the list file at start, and after the shutdown's rewrite
        bool backup;
    } cases[] = {
        // A title holding U+FFFD (GB18030 84 31 A4 37), left by a tag garbled before.
        {"U+FFFD is text", "\"\x84\x31\xA4\x37\",\"\",\"00:00\",\"/music/a.mp3\"\r\n" + good,
         "\"\x84\x31\xA4\x37\",\"\",\"00:00\",\"/music/a.mp3\"\r\n" + good, false},
        {"a NUL is not kept", QByteArray("\"A\0\",\"\",\"00:00\",\"/music/a.mp3\"\r\n", 31) + good,
         "\"A\",\"\",\"00:00\",\"/music/a.mp3\"\r\n" + good, true},
        {"a path of 5,001 bytes is no row",
         "\"A\",\"\",\"00:00\",\"/" + QByteArray(5000, 'p') + "\"\r\n" + good, good, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        const QString list = home.filePath(QStringLiteral("default.lst"));
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.before);
        f.close();
        Vireon v(home.path());
        ASSERT_TRUE(v.waitUp());
        ASSERT_TRUE(v.terminate());
        v.m_stderr += v.process.readAllStandardError();
        EXPECT_EQ(Read(list), c.after);
        EXPECT_EQ(QFile::exists(list + QStringLiteral(".bak")), c.backup);
        if (c.backup) {
            EXPECT_EQ(Read(list + QStringLiteral(".bak")), c.before);
        }
        EXPECT_EQ(v.m_stderr.contains("was not read whole"), c.backup) << v.m_stderr.toStdString();
    }
}

TEST(Process, ListsWithCrLineEndsOrAUtf16MarkAreImported) {
    QTemporaryDir music;
    for (const char *name : {"a.mp3", "b.mp3"}) {
        QFile f(music.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QByteArray utf16le =
        QStringEncoder(QStringConverter::Utf16LE).encode(u"#EXTM3U\r\na.mp3\r\nb.mp3\r\n");
    const QByteArray utf16be = QStringEncoder(QStringConverter::Utf16BE).encode(u"a.mp3\nb.mp3\n");
    const std::pair<const char *, QByteArray> cases[] = {
        {"CR line ends", "#EXTM3U\ra.mp3\rb.mp3\r"},
        {"UTF-16 LE with its mark", "\xFF\xFE" + utf16le},
        {"UTF-16 BE with its mark", "\xFE\xFF" + utf16be},
    };
    for (const auto &[what, bytes] : cases) {
        SCOPED_TRACE(what);
        QTemporaryDir home;
        const QString m3u = music.filePath(QStringLiteral("list.m3u"));
        QFile f(m3u);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        Vireon v(home.path(), {QStringLiteral("--enqueue"), m3u});
        ASSERT_TRUE(v.waitUp());
        const QByteArray expected =
            "\"a\",\"\",\"00:00\",\"" + QFile::encodeName(music.filePath(u"a.mp3"_s)) +
            "\"\r\n\"b\",\"\",\"00:00\",\"" + QFile::encodeName(music.filePath(u"b.mp3"_s)) + "\"\r\n";
        const QString list = home.filePath(QStringLiteral("default.lst"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Read(list) == expected; }, 15000))
            << Read(list).toStdString();
        ASSERT_TRUE(v.terminate());
    }
}

TEST(Process, AFileNameWithALineBreakIsLeftOutAndSaid) {
    // The list file holds a row a line: such a row would come back after a
    // restart as another, missing file. Found by the walk and named on the
    // command line alike.
    QTemporaryDir home, music;
    for (const char *name : {"a\nb.mp3", "c\rd.mp3", "ok.mp3"}) {
        QFile f(music.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Vireon v(home.path(), {QStringLiteral("--enqueue"), music.path(), music.filePath(u"a\nb.mp3"_s)});
    ASSERT_TRUE(v.waitUp());
    const QByteArray expected =
        "\"ok\",\"\",\"00:00\",\"" + QFile::encodeName(music.filePath(u"ok.mp3"_s)) + "\"\r\n";
    const QString list = home.filePath(QStringLiteral("default.lst"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Read(list) == expected; }, 15000)) << Read(list).toStdString();
    ASSERT_TRUE(v.terminate());
    v.m_stderr += v.process.readAllStandardError();
    EXPECT_TRUE(v.m_stderr.contains("2 files were not added: their names hold a line break"))
        << v.m_stderr.toStdString();
    EXPECT_TRUE(v.m_stderr.contains("1 files were not added")) << v.m_stderr.toStdString();
    EXPECT_EQ(Read(list), expected);
}

TEST(Process, AListFileWithA50MbTitleStartsAnswersAndEnds) {
    // What a hostile or broken list may hold: the title is cut as it is
    // read, the view lays out only what a cell shows, and SIGTERM is
    // answered with the usual rewrite, the file as it was kept aside.
    QTemporaryDir home;
    const QString list = home.filePath(QStringLiteral("default.lst"));
    const QByteArray before =
        "\"" + QByteArray(50 << 20, 'A') +
        "\",\"\",\"00:00\",\"/music/a.mp3\"\r\n\"B\",\"\",\"00:00\",\"/music/b.mp3\"\r\n";
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before);
    f.close();
    Vireon v(home.path());
    ASSERT_TRUE(v.waitUp()) << "the first frame comes";
    ASSERT_TRUE(v.terminate()) << "SIGTERM is answered";
    EXPECT_EQ(v.process.exitCode(), 0);
    EXPECT_EQ(Read(list),
              "\"" + QByteArray(1024, 'A') +
                  "\",\"\",\"00:00\",\"/music/a.mp3\"\r\n\"B\",\"\",\"00:00\",\"/music/b.mp3\"\r\n");
    EXPECT_EQ(QFileInfo(list + QStringLiteral(".bak")).size(), before.size());
}
