// SPDX-License-Identifier: GPL-3.0-or-later
// scripts/run --demo: the demo site starts on a free local port, Vireon gets a
// temporary home, settings that point at the site and the demo songs, and the
// site and the temporary files go when Vireon ends.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

// Runs scripts/run --demo as a child process, with a stub site and mostly a stub player placed in
// the folder that VIREON_BIN_DIR names. The stub player leaves its arguments, config and playlist
// in a record folder, and the tests compare these with what the script printed on stderr. A test
// puts the player in place, calls start, waits, and calls finish before it looks at the exit code.
// stderr is gathered in err, from which the site's address is parsed, so it must be drained before
// base or port is used.
QByteArray Read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stands in for vireon: writes down its arguments, settings and the list it
// is handed (the last argument), then ends
// with DEMO_EXIT or waits to be ended.
// The arguments are written last: once they are there, it is ready.
const char kStubVireon[] = R"(#!/usr/bin/env bash
sleeper=
trap 'echo terminated > "$DEMO_RECORD/signal"; [ -z "$sleeper" ] || kill "$sleeper"; exit 0' TERM
args=("$@")
while [ $# -gt 0 ]; do
  [ "$1" = --config ] && cp "$2" "$DEMO_RECORD/config"
  shift
done
[ -f "${args[-1]}" ] && cp "${args[-1]}" "$DEMO_RECORD/list"
printf '%s\n' "${args[@]}" > "$DEMO_RECORD/args.new"
mv "$DEMO_RECORD/args.new" "$DEMO_RECORD/args"
[ -n "${DEMO_EXIT:-}" ] && exit "$DEMO_EXIT"
sleep 600 &
sleeper=$!
wait "$sleeper"
)";

class DemoTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid() && record.isValid());
        ASSERT_TRUE(
            QFile::link(QStringLiteral(DEMO_SITE_STUB), bin.filePath(QStringLiteral("vireon-demo-site"))));
    }
    void useStubVireon() {
        QFile f(bin.filePath(QStringLiteral("vireon")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kStubVireon);
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // vars go in last, so a test can override what is set above. extra follows --demo and is meant
    // for Vireon's own command line.
    void start(const QStringList &extra = {}, const QMap<QString, QString> &vars = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VIREON_BIN_DIR"), bin.path());
        env.insert(QStringLiteral("DEMO_RECORD"), record.path());
        for (auto it = vars.cbegin(); it != vars.cend(); ++it)
            env.insert(it.key(), it.value());
        script.setProcessEnvironment(env);
        script.start(QStringLiteral(VIREON_SOURCE_DIR "/scripts/run"),
                     QStringList{QStringLiteral("--demo")} << extra);
        ASSERT_TRUE(script.waitForStarted());
    }
    // Waiting also stops when the script ends, so the text is searched for once more to tell
    // success from an early end.
    bool waitStderrFor(const QByteArray &text) {
        return QTest::qWaitFor(
                   [&] {
                       err += script.readAllStandardError();
                       return err.contains(text) || script.state() == QProcess::NotRunning;
                   },
                   30000) &&
               err.contains(text);
    }
    // False for a script that ran past 30 seconds or died from a signal; an exit with any status,
    // even 7 or 143, counts as normal. The rest of stderr is taken here, after the end, so nothing
    // printed late is lost.
    bool finish() {
        const bool ended = script.waitForFinished(30000);
        err += script.readAllStandardError();
        return ended && script.exitStatus() == QProcess::NormalExit;
    }
    // Where the site listened, from the script's own line.
    QString base() const {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("demo site at (http://127\\.0\\.0\\.1:(\\d+)/)"))
                .match(QString::fromUtf8(err));
        return m.captured(1);
    }
    // For an address ending in ":8080/" the third part between colons is "8080/", and cutting at
    // the slash leaves 8080. An empty base gives 0, which callers can test for.
    quint16 port() const { return quint16(base().section(u':', 2).section(u'/', 0, 0).toUInt()); }
    // The folder the script made for the demo (the parent of --home).
    QString workFolder() const {
        const QStringList args =
            QString::fromUtf8(Read(record.filePath(QStringLiteral("args")))).split(u'\n');
        // The --home value ends in /home, so its parent is the work folder:
        // /tmp/vireon-demo.ab/home gives /tmp/vireon-demo.ab. Without a recorded --home the result
        // is empty.
        const qsizetype at = args.indexOf(QStringLiteral("--home"));
        return at >= 0 && at + 1 < args.size() ? QFileInfo(args.at(at + 1)).path() : QString();
    }
    void expectSiteAndFilesGone(const QString &work) {
        // Port 0 means the script's address line was not found; a refused connection would then
        // prove nothing.
        ASSERT_NE(port(), 0) << err.constData();
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port());
        EXPECT_FALSE(probe.waitForConnected(5000)) << "the site still serves after Vireon ended";
        // An empty path would also count as not existing and let the next check pass, so it is
        // ruled out first.
        EXPECT_FALSE(work.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(work)) << work.toStdString();
    }

    // Members are destroyed in reverse order, so script, whose destructor kills a process still
    // running, goes before the folders that process uses.
    QTemporaryDir bin, record;
    QProcess script;
    QByteArray err;
};

TEST_F(DemoTest, VireonGetsAHomeSettingsAndTheSongsOfTheSiteWhichStopsWithIt) {
    useStubVireon();
    start({QStringLiteral("-style"), QStringLiteral("fusion")},
          {{QStringLiteral("DEMO_EXIT"), QStringLiteral("7")}});
    ASSERT_TRUE(finish());
    EXPECT_EQ(script.exitCode(), 7) << "Vireon's own status: " << err.constData();

    const QString site = base();
    ASSERT_FALSE(site.isEmpty()) << err.constData();
    const QString work = workFolder();
    EXPECT_TRUE(work.startsWith(QStringLiteral("/tmp/vireon-demo."))) << work.toStdString();
    const QStringList expected{
        QStringLiteral("--home"),
        work + QStringLiteral("/home"),
        QStringLiteral("--config"),
        work + QStringLiteral("/vireon.conf"),
        QStringLiteral("-style"),
        QStringLiteral("fusion"),
        QStringLiteral("--enqueue"),
        QStringLiteral("--"),
        work + QStringLiteral("/demo.m3u8"),
        QString(), // the last line's end
    };
    EXPECT_EQ(QString::fromUtf8(Read(record.filePath(QStringLiteral("args")))).split(u'\n'), expected);
    // The site's list with whole addresses, its titles kept for the rows.
    EXPECT_EQ(QString::fromUtf8(Read(record.filePath(QStringLiteral("list")))),
              QStringLiteral("#EXTM3U\n#EXTINF:1,one\n%1vireon/songs/one.mp3\n%1vireon/songs/two%20b.mp3\n"
                             "%1vireon/songs/three.mp3\n")
                  .arg(site));
    const QString host = site.mid(7).chopped(1);
    EXPECT_EQ(QString::fromUtf8(Read(record.filePath(QStringLiteral("config")))),
              QStringLiteral("[hosts]\nlibrary=%1\nlyrics=%1\n").arg(host));
    EXPECT_TRUE(err.contains("left out, not on the demo site: http://elsewhere.example/x.mp3"))
        << err.constData();
    expectSiteAndFilesGone(work);
}

TEST_F(DemoTest, EndingTheScriptEndsVireonAndTheSite) {
    useStubVireon();
    start();
    // The stub sets its TERM trap before it writes this file and renames it into place complete,
    // so the signal sent below meets the trap.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFileInfo::exists(record.filePath(QStringLiteral("args"))); }, 30000));
    err += script.readAllStandardError();
    const QString work = workFolder();
    ::kill(pid_t(script.processId()), SIGTERM);
    ASSERT_TRUE(finish());
    // 128 plus 15, the number of SIGTERM: the shell's way to report an end by that signal.
    EXPECT_EQ(script.exitCode(), 143);
    EXPECT_EQ(Read(record.filePath(QStringLiteral("signal"))), "terminated\n") << "Vireon ran its shutdown";
    expectSiteAndFilesGone(work);
}

TEST_F(DemoTest, ASiteThatCannotStartStartsNoVireon) {
    useStubVireon();
    start({}, {{QStringLiteral("DEMO_SITE_FAIL"), QStringLiteral("1")}});
    ASSERT_TRUE(finish());
    EXPECT_EQ(script.exitCode(), 1);
    EXPECT_TRUE(err.contains("the demo site ended before it served")) << err.constData();
    // The stub player writes this file on each run, so its absence shows that no player was
    // started.
    EXPECT_FALSE(QFileInfo::exists(record.filePath(QStringLiteral("args"))));
}

TEST_F(DemoTest, WithoutTheDemoSiteNothingStarts) {
    useStubVireon();
    ASSERT_TRUE(QFile::remove(bin.filePath(QStringLiteral("vireon-demo-site"))));
    start();
    ASSERT_TRUE(finish());
    EXPECT_EQ(script.exitCode(), 1);
    EXPECT_TRUE(err.contains("no demo site")) << err.constData();
    EXPECT_FALSE(QFileInfo::exists(record.filePath(QStringLiteral("args"))));
}

// The real player: up with its windows, ended from the desktop (MPRIS Quit).
TEST_F(DemoTest, TheRealVireonRunsUntilItIsClosed) {
    ASSERT_TRUE(QFile::link(QStringLiteral(VIREON_EXECUTABLE), bin.filePath(QStringLiteral("vireon"))));
    start({}, {{QStringLiteral("VIREON_STARTUP_REPORT"), QStringLiteral("1")},
               {QStringLiteral("VIREON_AO"), QStringLiteral("null")}});
    ASSERT_TRUE(waitStderrFor("vireon-first-frame")) << err.constData();
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port());
    EXPECT_TRUE(probe.waitForConnected(5000)) << "the site serves while Vireon runs";
    probe.abort();

    bool quitSent = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QDBusMessage quit = QDBusMessage::createMethodCall(
                QStringLiteral("org.mpris.MediaPlayer2.vireon"), QStringLiteral("/org/mpris/MediaPlayer2"),
                QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Quit"));
            // Until the name is on the bus the call returns an error message, and the next round
            // tries again; the first real reply ends the loop.
            quitSent = QDBusConnection::sessionBus().call(quit, QDBus::Block, 5000).type() ==
                       QDBusMessage::ReplyMessage;
            return quitSent;
        },
        30000))
        << "Vireon registers on the bus after its first frame";
    ASSERT_TRUE(finish());
    EXPECT_EQ(script.exitCode(), 0) << err.constData();
    // The real player records no arguments, so workFolder has nothing to read and the path is
    // taken from the script's output.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("files are in (/tmp/vireon-demo\\.\\w+)"))
            .match(QString::fromUtf8(err));
    expectSiteAndFilesGone(m.captured(1));
}

} // namespace
