// SPDX-License-Identifier: GPL-3.0-or-later
// vireon-cli scan: the add-folder command's rows, as a dry run.
#include "FolderTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vireon {
namespace {

// Runs the command-line program as a separate process and compares what it prints and how it
// exits. Scan() starts it with the scan command and returns exit code, output and errors as a
// CliRun, with -1 for a crash, which matches no status expected here. The tests cover the text and
// JSON forms, a folder whose name is in the code page, and the exit codes. The code page test
// starts the program through a shell instead, because its operand has to arrive as raw bytes.
struct CliRun {
    int status;
    QString out, err;
};

CliRun Scan(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(VIREON_CLI), QStringList{QStringLiteral("scan")} + args);
    p.waitForFinished(20000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(CliScan, PrintsTheRowsOfTheFolderInOrder) {
    FolderTree tree;
    // Tabs part the fields and line feeds part the rows, so a name holding both shows whether they
    // are escaped.
    tree.write("Music/tab\tand\nline.mp3", QByteArray());
    const CliRun text = Scan({tree.root()});
    EXPECT_EQ(text.status, 0) << text.err.toStdString();
    QStringList lines = text.out.split(u'\n');
    // The output ends in a line feed, so split() leaves an empty last piece: "a" and a line feed
    // give "a" and "". It is checked and taken off before the rows are compared.
    ASSERT_EQ(lines.takeLast(), QString());
    auto row = [&](const char *path, const char *title, const char *artist) {
        return tree.path(path) + u'\t' + QString::fromUtf8(title) + u'\t' + QString::fromUtf8(artist);
    };
    // The odd name has its row written out because row() would put the raw tab and line feed into
    // the path. A row without an artist still ends in its second tab.
    const QStringList expected = {
        row("b.wma", "b", ""),
        row("Music/d.wma", "d", ""),
        row("y.wma/e.wma", "e", ""),
        row("a.mp3", "Song A", "Band"),
        row("Music/c.mp3", "c", ""),
        tree.path("Music/") + QStringLiteral("tab\\tand\\nline.mp3\ttab\\tand\\nline\t"),
        row("Z.MP3", "Z", ""),
    };
    EXPECT_EQ(lines, expected);

    // The trailing slash must not show up doubled in the paths.
    const CliRun json = Scan({QStringLiteral("--json"), tree.root() + u'/'});
    EXPECT_EQ(json.status, 0);
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 7);
    // Row 3 is a.mp3, which follows the three WMA files.
    EXPECT_EQ(rows[3].toObject().value(u"Title").toString(), QStringLiteral("Song A"));
    EXPECT_EQ(rows[3].toObject().value(u"Artist").toString(), QStringLiteral("Band"));
    EXPECT_EQ(rows[3].toObject().value(u"Path").toString(), tree.path("a.mp3"));
}

TEST(CliScan, AFolderNamedInTheCodePageIsScannedAndItsNamesDecoded) {
    // GBK bytes: 老歌 is C0CF B8E8, 歌 B8E8. Given as bytes through a shell,
    // as a terminal in such a folder types it.
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    const QByteArray folder = root + "/\xC0\xCF\xB8\xE8";
    // Made with system calls on bytes, since these bytes are not valid UTF-8 and would not survive
    // the way through a QString.
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const int fd = ::open((folder + "/\xB8\xE8.mp3").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // The same single row is expected for both operands, the folder itself and its parent.
    const QString row = dir.filePath(QStringLiteral("老歌/歌.mp3")) + QStringLiteral("\t歌\t\n");
    for (const QByteArray &operand : {folder, root}) {
        QString octal;
        // Writes each byte as a backslash, a 0 and three octal digits, the form printf's %b reads:
        // C0 becomes \0300 and a slash \0057. Without the cast to uchar, a byte above 7F could
        // turn negative and give a huge number.
        for (char c : operand)
            octal += QStringLiteral("\\0%1").arg(uint(uchar(c)), 3, 8, QLatin1Char('0'));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VIREON_TEST_FOLDER"), octal);
        p.setProcessEnvironment(env);
        // The argument after the script becomes $0, here the program's path. exec puts the program
        // in the shell's place, so the exit code is its own, and the quotes keep the folder one
        // argument.
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec \"$0\" scan \"$(printf %b \"$VIREON_TEST_FOLDER\")\""),
                 QStringLiteral(VIREON_CLI)});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), row);
    }
}

TEST(CliScan, ExitStatus) {
    FolderTree tree;
    // A path that is missing or no folder gives 1; a wrong number of operands, none or two, gives
    // 2.
    const std::pair<QStringList, int> cases[] = {
        {{tree.path("missing")}, 1},
        {{tree.path("a.mp3")}, 1},
        {{}, 2},
        {{tree.root(), tree.root()}, 2},
    };
    for (const auto &[args, status] : cases)
        EXPECT_EQ(Scan(args).status, status) << args.join(u' ').toStdString();
}

} // namespace
} // namespace vireon
