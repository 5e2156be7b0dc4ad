// SPDX-License-Identifier: GPL-3.0-or-later
// vireon-cli lrc: the parsed lines, and the line shown at given times.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/CodePage.h"

namespace {

// Runs the command-line program as a child process and compares its exit status and standard
// output with fixed text.
struct CliRun {
    int status;
    QString out;
};

CliRun Cli(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(VIREON_CLI), args);
    p.waitForFinished(20000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

} // namespace

TEST(LrcCli, PrintsLinesAndTheLineAtEachTime) {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"song.lrc"_qs);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written in the code page while the output is read as UTF-8, so the Chinese text matches only
    // if the program converts it.
    f.write(vireon::CodePage().encode(
        u"[ti:月亮]\r\n[00:05.00][00:35.50]La\r\n[00:20.00]原文\r\n[00:20.00]Tr\r\n"));
    f.close();

    const CliRun lines = Cli({u"lrc"_qs, file});
    EXPECT_EQ(lines.status, 0);
    EXPECT_EQ(lines.out, u"[ti:月亮]\n00:05.00 La\n00:20.00 原文\n00:20.00 Tr\n00:35.50 La\n"_qs);

    const CliRun at =
        Cli({u"lrc"_qs, file, u"--at"_qs, u"1"_qs, u"--at"_qs, u"20.5"_qs, u"--at"_qs, u"99"_qs});
    EXPECT_EQ(at.status, 0);
    // At 20.5 the latest time reached is 20.00, whose two lines are joined with a slash; 99 falls
    // to the second tag of La, and at 1 nothing has begun.
    EXPECT_EQ(at.out, u"1.000\t-\n20.500\t原文 / Tr\n99.000\tLa\n"_qs);

    EXPECT_EQ(Cli({u"lrc"_qs, dir.filePath(u"none.lrc"_qs)}).status, 1);
    EXPECT_EQ(Cli({u"lrc"_qs}).status, 2);
    // 1e10 is a plain finite number, so the range is tested as well as the form.
    for (const char *at : {"soon", "1e300", "-1e300", "inf", "nan", "1e10"})
        EXPECT_EQ(Cli({u"lrc"_qs, file, u"--at"_qs, QString::fromLatin1(at)}).status, 2) << at;
}
