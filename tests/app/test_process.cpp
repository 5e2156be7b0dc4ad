// The vireon executable as a user starts and ends it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

struct Vireon {
    QProcess process;
    explicit Vireon(const QString &home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VIREON_STARTUP_REPORT"), QStringLiteral("1"));
        env.insert(QStringLiteral("VIREON_AO"), QStringLiteral("null"));
        env.remove(QStringLiteral("VIREON_HOME"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VIREON_EXECUTABLE), {QStringLiteral("--home"), home});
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
