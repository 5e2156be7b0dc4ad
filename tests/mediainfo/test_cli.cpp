// SPDX-License-Identifier: GPL-3.0-or-later
// vireon-cli info: records, exit status, JSON fields, escapes, and what the
// process asks of the file system.
#include "InfoCommand.h"
#include "TagBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Runs the built vireon-cli as a child process on generated samples and on files made with the
// TagBytes builders, then checks its exit status, stdout and stderr. Many tests go through Cli and
// look at the CliRun it returns; those that need their own environment, a shell or strace drive
// QProcess themselves. Terminal output is compared as text or split into lines, JSON is parsed
// first. A TempFile has to stay in scope until the process has ended, because its folder is
// deleted with it. One test calls EscapedForTerminal directly, without a process.
struct CliRun {
    int status;
    QByteArray out, err;
};

// The arguments go to the program as a list, with no shell between, so spaces and line feeds in a
// path need no quoting. An empty folder leaves the child in the test's own working directory.
CliRun Cli(const QStringList &args, const QString &folder = {}) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(VIREON_CLI), args);
    p.waitForFinished(20000);
    // A crash is reported as -1, which no row expects, so it cannot pass for one of the statuses
    // 0, 1 and 2.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// The macro is a string literal, and the "/" is joined to it at compile time.
QString Data(const char *name) { return QStringLiteral(VIREON_GENERATED_DATA "/") + QString::fromUtf8(name); }

} // namespace

TEST(Cli, ExitStatus) {
    // 0 means that every file was read, 1 that at least one was not, wherever it stands among the
    // arguments, and 2 that the command line itself was refused. An unknown code page belongs to
    // the last group although the file named with it is good.
    const std::pair<QStringList, int> cases[] = {
        {{u"info"_s, Data("lame_cn.mp3"), Data("ffmpeg.wma")}, 0},
        {{u"info"_s, Data("lame_cn.mp3"), Data("corrupt.mp3")}, 1},
        {{u"info"_s, Data("missing.mp3"), Data("lame_cn.mp3")}, 1},
        {{}, 2},
        {{u"info"_s}, 2},
        {{u"tags"_s, Data("lame_cn.mp3")}, 2},
        {{u"info"_s, u"--bogus"_s, Data("lame_cn.mp3")}, 2},
        {{u"info"_s, u"--codepage"_s, u"no-such-page"_s, Data("lame_cn.mp3")}, 2},
    };
    for (const auto &[args, status] : cases)
        EXPECT_EQ(Cli(args).status, status) << args.join(u' ').toStdString();
}

TEST(Cli, TerminalRecordsAndMissingFiles) {
    // Encoding 0 stores the lyrics in the code page. The audio header behind the tag gives the
    // file a frame to be read after it.
    const tagbytes::TempFile lyrics(
        u"long.mp3"_s,
        tagbytes::Tag(tagbytes::Frame("USLT", tagbytes::Lyrics(0, "eng", {}, QString(500, u'啦')))) +
            tagbytes::Audio());
    const CliRun r = Cli({u"info"_s, Data("missing.mp3"), Data("lame_cn.mp3"), lyrics.path()});
    // One missing file sets the status, yet the two others still get their records.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("missing.mp3")) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.contains(u"Title:      测试一"_s)) << r.out.toStdString();
    // The missing file has a record on stdout too, besides the message on stderr.
    EXPECT_TRUE(out.contains(u"Result:     false"_s));
    EXPECT_TRUE(out.contains(u"(500 characters)"_s));
    // Long lyrics are cut for the terminal and their length is given instead. A run of 61 must not
    // occur, so at most 60 of the 500 characters are shown.
    EXPECT_FALSE(out.contains(QString(61, u'啦')));
}

TEST(Cli, JsonHoldsEveryMemberWhole) {
    const tagbytes::TempFile lyrics(
        u"long.mp3"_s,
        tagbytes::Tag(tagbytes::Frame("USLT", tagbytes::Lyrics(0, "eng", {}, QString(500, u'啦')))) +
            tagbytes::Audio());
    // The missing file comes last, so its record is looked for at index 2.
    const CliRun r =
        Cli({u"info"_s, u"--json"_s, Data("ffmpeg_tags.wma"), lyrics.path(), Data("missing.mp3")});
    EXPECT_EQ(r.status, 1);
    const QJsonArray records = QJsonDocument::fromJson(r.out).array();
    // An assertion, because the indexes below rely on it: a file that could not be read still
    // takes its place in the array.
    ASSERT_EQ(records.size(), 3) << r.out.toStdString();
    const QJsonObject wma = records[0].toObject();
    EXPECT_EQ(wma[u"Result"].toBool(), true);
    EXPECT_EQ(wma[u"Kind"].toInt(), 4);
    EXPECT_EQ(wma[u"Title"].toString(), u"玫瑰"_s);
    EXPECT_EQ(wma[u"Composer"].toString(), u"作曲者"_s);
    // A missing key yields an undefined value and fails isString, while an empty text passes. So
    // the keys are checked for being there, not for having content.
    for (const char *key : {"Path", "Title", "Artist", "Album", "Year", "Lyrics", "Lyricist", "Composer",
                            "BitRate", "SampleRate"})
        EXPECT_TRUE(wma[QLatin1StringView(key)].isString()) << key;
    // The 500 characters that the terminal shortens arrive whole here.
    EXPECT_EQ(records[1].toObject()[u"Lyrics"].toString(), QString(500, u'啦'));
    // Follows from the default header bytes FB 90 of Audio().
    EXPECT_EQ(records[1].toObject()[u"BitRate"].toString(), u"128Kbps"_s);
    // The default of true makes a missing "Result" fail; without it, an absent key would read as
    // the false expected here.
    EXPECT_EQ(records[2].toObject()[u"Result"].toBool(true), false);
}

TEST(Cli, ControlCharactersAreEscapedForTheTerminal) {
    // Control characters with a short form use it, others are written as \x and two digits, U+0085
    // included although it lies above ASCII. Text that is merely not ASCII stays readable.
    const std::pair<QString, QString> cases[] = {
        {u"plain 夜来香.mp3"_s, u"plain 夜来香.mp3"_s},
        {u"a\nb"_s, u"a\\nb"_s},
        {u"tab\there\r"_s, u"tab\\there\\r"_s},
        {u"esc\x1b[31m"_s, u"esc\\x1b[31m"_s},
        {u"del\x7f nel\u0085"_s, u"del\\x7f nel\\x85"_s},
        {u"back\\slash"_s, u"back\\\\slash"_s}, // so "\\n" in a name cannot pass for an escape
    };
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(vireon::EscapedForTerminal(text), shown) << text.toStdString();
}

TEST(Cli, PathsAndTextsWithLineFeedsStayOneLine) {
    QFile source(Data("lame_cn.mp3"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The line feed is part of the file name, which the file systems of Unix allow.
    const tagbytes::TempFile song(u"two\nlines.mp3"_s, source.readAll());
    const tagbytes::TempFile titled(
        u"t.mp3"_s,
        tagbytes::Tag(tagbytes::Frame("TIT2", tagbytes::Text(3, u"第一行\n第二行"_s))) + tagbytes::Audio());
    // Sits in the folder of the first song, so the folder exists and just the file is missing.
    const QString missing = QFileInfo(song.path()).dir().filePath(u"gone\n.mp3"_s);
    const CliRun r = Cli({u"info"_s, song.path(), titled.path(), missing});
    // Splitting at line feeds is the test itself: one that got through unescaped would cut its
    // entry in two, and the whole-line comparisons below would fail.
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
    // The expected line is derived from the real path, since the temporary folder has another name
    // in each run.
    QString escaped = song.path();
    escaped.replace(u'\n', u"\\n"_s);
    // first() may not be called on an empty list.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), escaped);
    EXPECT_TRUE(lines.contains(u"  Title:      第一行\\n第二行"_s)) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("gone\\n.mp3: no such file")) << r.err.toStdString();
    // JSON keeps every text as it is.
    const QJsonArray records =
        QJsonDocument::fromJson(Cli({u"info"_s, u"--json"_s, song.path()}).out).array();
    ASSERT_EQ(records.size(), 1);
    // The parser undoes the escapes of JSON, so this compares the path with its real line feed.
    EXPECT_EQ(records[0].toObject()[u"Path"].toString(), song.path());
}

// A text whose UTF-16 ends in half a pair shows U+FFFD in its own line.
TEST(Cli, BrokenUtf16StaysInItsLine) {
    // The title is encoding 1, a byte-order mark, 41 00 for 'A' and 00 D8 for U+D800, the first
    // half of a pair. The literal is split after \xFE because the A is a hex digit and would be
    // taken into the escape, and _ba keeps the zero bytes inside it.
    const tagbytes::TempFile song(u"s.mp3"_s,
                                  tagbytes::Tag(tagbytes::Frame("TIT2", "\x01\xFF\xFE"
                                                                        "A\0\0\xD8"_ba) +
                                                tagbytes::Frame("TPE1", tagbytes::Text(3, u"Bob"_s))) +
                                      tagbytes::Audio());
    const QStringList lines = QString::fromUtf8(Cli({u"info"_s, song.path()}).out).split(u'\n');
    EXPECT_TRUE(lines.contains(u"  Title:      A\uFFFD"_s)) << lines.join(u'\n').toStdString();
    // The artist follows as a line of its own, so the stray half has not joined with the line feed
    // behind it.
    EXPECT_TRUE(lines.contains(u"  Artist:     Bob"_s)) << lines.join(u'\n').toStdString();
}

// Options may stand between the files; after "--" every argument is a file.
TEST(Cli, OptionsAmongTheFilesAndFilesAfterDoubleDash) {
    QFile source(Data("lame_cn.mp3"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const tagbytes::TempFile dashed(u"-x.mp3"_s, bytes);
    // The process runs in this folder, so the bare "-x.mp3" finds the file. With its full path the
    // argument would start with a slash and not look like an option.
    const QString folder = QFileInfo(dashed.path()).path();
    // An option is given once with its value as the next argument and once with "=", each time
    // after a file. Neither the values nor the options may turn up as files.
    const CliRun r = Cli({u"info"_s, Data("lame_cn.mp3"), u"--codepage"_s, u"GBK"_s, Data("ffmpeg.wma"),
                          u"--codepage=GB18030"_s, u"--"_s, u"-x.mp3"_s, u"--json"_s},
                         folder);
    EXPECT_EQ(r.status, 1) << r.err.toStdString(); // "--json" is a file here, and missing
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
    QStringList paths;
    // A record is recognised by its Result line, and the line above that is its path. The bound i
    // + 1 keeps the look ahead inside the list.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i + 1].startsWith(u"  Result:"))
            paths.append(lines[i]);
    // Records keep the order of the arguments, and the missing "--json" has one too. Had it been
    // taken as an option, the output would be JSON and this list empty.
    EXPECT_EQ(paths, (QStringList{Data("lame_cn.mp3"), Data("ffmpeg.wma"), u"-x.mp3"_s, u"--json"_s}));
    EXPECT_TRUE(r.err.contains("--json: no such file")) << r.err.toStdString();
    EXPECT_TRUE(lines.contains(u"  Title:      测试一"_s)) << r.out.toStdString();
}

// A name written under a legacy code page is no UTF-8: the command opens
// the bytes it was given.
TEST(Cli, FileNamedInALegacyCodePageIsRead) {
    QFile source(Data("lame_cn.mp3"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const tagbytes::TempFile song(u"song.mp3"_s, source.readAll());
    // Taken as bytes, so that the new name can be put together without passing through a QString.
    const QByteArray folder = QFile::encodeName(QFileInfo(song.path()).path());
    // C4 E3 is not valid UTF-8, because C4 needs a byte from 80 to BF behind it. The C function
    // takes the bytes as they are. From here on song.path() names nothing, but song still owns the
    // folder and has to stay alive.
    ASSERT_EQ(::rename(QFile::encodeName(song.path()).constData(), (folder + "/\xC4\xE3.mp3").constData()),
              0);
    QProcess p;
    p.setWorkingDirectory(QFile::decodeName(folder));
    // The shell expands the pattern and so passes the raw bytes on; an argument list of QStrings
    // could not carry them. sh -c assigns the first argument after the script to $0, here the
    // program, and exec puts it in the place of the shell, so the exit code is its own.
    p.start(u"/bin/sh"_s, {u"-c"_s, u"exec \"$0\" info ./*.mp3"_s, QStringLiteral(VIREON_CLI)});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    EXPECT_TRUE(lines.contains(u"  Result:     true"_s)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"  Title:      测试一"_s)) << lines.join(u'\n').toStdString();
}

TEST(Cli, ReasonsComeFromTheReadersOpen) {
    const tagbytes::TempFile any(u"x.mp3"_s, tagbytes::Audio());
    const QString folder = QFileInfo(any.path()).dir().filePath(u"folder.mp3"_s);
    // The name ends in .mp3, so the ending cannot give the folder away.
    ASSERT_TRUE(QDir().mkdir(folder));
    // A folder, a name inside that folder that does not exist, and a readable file: two different
    // reasons and one success in a single run.
    const CliRun r = Cli({u"info"_s, folder, folder + u"/nothing.mp3"_s, any.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(folder.toUtf8() + ": not a file\n")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("/nothing.mp3: no such file\n")) << r.err.toStdString();
    // The file that was read must not be mentioned among the complaints.
    EXPECT_FALSE(r.err.contains(any.path().toUtf8()));
}

// Each file costs the process one open and nothing else that names the path;
// the bytes come from pread at the offsets wanted, never lseek + read: an
// lseek only asks where the file ends.
TEST(Cli, EachFileIsOpenedOnceAndReadWithPread) {
    if (QStandardPaths::findExecutable(u"strace"_s).isEmpty())
        GTEST_SKIP() << "strace is not installed";
    // The missing file is included on purpose: finding out that it is missing may take no extra
    // call either.
    const QStringList files = {Data("lame_cn.mp3"), Data("ffmpeg_tags.wma"), Data("ffmpeg_v24.mp3"),
                               Data("missing.mp3")};
    const QTemporaryDir dir;
    const QString log = dir.filePath(u"trace"_s);
    QProcess p;
    // -f follows threads and child processes, -qq drops strace's own messages, and -o keeps the
    // trace apart from the output of the command.
    p.start(u"strace"_s,
            QStringList{u"-f"_s, u"-qq"_s, u"-o"_s, log, QStringLiteral(VIREON_CLI), u"info"_s} + files);
    ASSERT_TRUE(p.waitForFinished(20000));
    QFile trace(log);
    // Where tracing is forbidden strace may start and still record nothing. That says nothing
    // about the command, so the test is skipped instead of failed.
    if (!trace.open(QIODevice::ReadOnly) || trace.size() == 0)
        GTEST_SKIP() << "strace cannot trace here: " << p.readAllStandardError().toStdString();
    const QList<QByteArray> calls = trace.readAll().split('\n');
    for (const QString &file : files) {
        QList<QByteArray> naming;
        // The quotes make the whole path match, not a longer one that contains it. strace prints
        // the names of opened files in full but cuts other strings after 32 characters, so the
        // argument list of execve does not match for longer paths.
        for (const QByteArray &call : calls)
            if (call.contains("\"" + QFile::encodeName(file) + "\""))
                naming.append(call);
        // A check for existence before the open would be a second call here and fail.
        ASSERT_EQ(naming.size(), 1) << file.toStdString() << ": "
                                    << QByteArrayList(naming).join('\n').toStdString();
        EXPECT_TRUE(naming.first().contains("openat(")) << naming.first().toStdString();
    }
    // While a media file is open, its descriptor is only read with pread and
    // only sought to its end.
    QByteArray open; // "(3, " while a media file is open on 3
    int preads = 0;
    for (const QByteArray &call : calls) {
        // Between media files the loop waits for a successful open of one. Calls on libraries and
        // other files are passed over.
        if (open.isEmpty()) {
            const bool media = std::any_of(files.begin(), files.end(), [&](const QString &file) {
                return call.contains("\"" + QFile::encodeName(file) + "\"");
            });
            // The result follows the last "= ". A minus sign means that the open failed, as for
            // the missing file, and there is no descriptor to follow. "= 3" makes open "(3, ", the
            // way a call on descriptor 3 starts its arguments.
            if (const qsizetype eq = call.lastIndexOf("= "); media && eq > 0 && call[eq + 2] != '-')
                open = "(" + call.mid(eq + 2).trimmed() + ", ";
            continue;
        }
        // chopped(2) takes off ", ", which turns "(3, " into "close(3)". The state has to be
        // cleared here, since the same number may be given to another file next.
        if (call.contains("close" + open.chopped(2) + ")")) {
            open.clear();
            continue;
        }
        // Calls on other descriptors do not matter here.
        if (!call.contains(open))
            continue;
        const bool pread = call.contains("pread64" + open);
        // The offset 0 is part of the match, so an lseek to a position inside the file fails the
        // check below.
        const bool toTheEnd = call.contains("lseek" + open + "0, SEEK_END)");
        const bool fstat = call.contains("fstat");
        EXPECT_TRUE(pread || toTheEnd || fstat) << call.toStdString();
        // Adds 1 for a pread and 0 otherwise.
        preads += pread;
    }
    // Guards against a run in which the loop recognised no media file and checked nothing. Three
    // of the four files exist; the number is a total, not a count for one file.
    EXPECT_GE(preads, 3);
}

// What the player reads of the other formats, and of the GBK files our MP3
// reader once gave up on, `info` prints too: tags, length and cover.
TEST(Cli, InfoReadsEveryFormatWithItsLengthAndCover) {
    const CliRun r = Cli({u"info"_s, Data("tagged.flac"), Data("tagged.opus"), Data("gbk_padded.mp3"),
                          Data("gbk_renamed.wma")});
    EXPECT_EQ(r.status, 0) << r.out.toStdString();
    // A blank line separates the records, so the text can be split into one piece for each file.
    const QStringList records = QString::fromUtf8(r.out).split(u"\n\n"_s);
    ASSERT_EQ(records.size(), 4) << r.out.toStdString();
    EXPECT_TRUE(records[0].contains(u"Title:      晴天\n"_s)) << records[0].toStdString();
    EXPECT_TRUE(records[0].contains(u"Album:      叶惠美\n"_s));
    EXPECT_TRUE(records[0].contains(u"Length:     00:01\n"_s));
    EXPECT_TRUE(records[0].contains(u"Cover:      image/png, "_s));
    EXPECT_TRUE(records[1].contains(u"Artist:     周杰伦\n"_s)) << records[1].toStdString();
    // The label is printed with nothing behind it when there is no picture.
    EXPECT_TRUE(records[1].endsWith(u"Cover:      "_s)) << "no picture";
    // The two GBK files, which share title and length.
    for (const QString &record : records.mid(2)) {
        EXPECT_TRUE(record.contains(u"Result:     true\n"_s)) << record.toStdString();
        EXPECT_TRUE(record.contains(u"Title:      甜蜜蜜\n"_s));
        EXPECT_TRUE(record.contains(u"Length:     00:10\n"_s));
    }

    const CliRun json = Cli({u"info"_s, u"--json"_s, Data("tagged.m4a")});
    const QJsonObject m4a = QJsonDocument::fromJson(json.out).array().at(0).toObject();
    EXPECT_EQ(m4a[u"Title"].toString(), u"晴天"_s);
    // JSON gives the length as a number of seconds, where the terminal shows 00:01.
    EXPECT_EQ(m4a[u"Length"].toInt(), 1);
    // The cover is an object with its type and byte count.
    EXPECT_EQ(m4a[u"Cover"].toObject()[u"Type"].toString(), u"image/png"_s);
    EXPECT_GT(m4a[u"Cover"].toObject()[u"Bytes"].toInt(), 0);
}

// Under a Western locale the code page is windows-1252: a Latin-1 ID3v1 tag
// reads as written; --codepage still wins.
TEST(Cli, TheCodePageFollowsTheLocale) {
    // ID3v1 is the last 128 bytes of a file, so here the audio comes first. E9 and FC are é and ü
    // in windows-1252.
    const tagbytes::TempFile song(u"cafe.mp3"_s,
                                  tagbytes::Audio() + tagbytes::Id3v1("Caf\xe9 M\xfcller", "X"));
    const auto title = [&](const char *locale, const QStringList &extra) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_CTYPE outrank LANG, so one inherited from the machine that runs the test
        // would decide in place of the locale under test.
        env.remove(u"LC_ALL"_s);
        env.remove(u"LC_CTYPE"_s);
        env.insert(u"LANG"_s, QString::fromUtf8(locale));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VIREON_CLI),
                QStringList{u"info"_s, u"--json"_s} + extra + QStringList{song.path()});
        p.waitForFinished(20000);
        // Output that does not parse ends as an empty title and fails the comparisons below.
        return QJsonDocument::fromJson(p.readAllStandardOutput())
            .array()
            .at(0)
            .toObject()[u"Title"]
            .toString();
    };
    EXPECT_EQ(title("en_US.UTF-8", {}), u"Café Müller"_s);
    EXPECT_EQ(title("de_DE.UTF-8", {}), u"Café Müller"_s);
    const QString chinese = title("zh_CN.UTF-8", {});
    // GB18030 takes FC and the 6C of the following "l" as one character, so "Müller" loses its ü
    // and one l.
    EXPECT_TRUE(chinese.contains(u"M黮ler"_s)) << "GB18030's reading of the same bytes";
    // Comparing with the whole title read under the Chinese locale shows that the option gives the
    // same code page, not merely a different one.
    EXPECT_EQ(title("en_US.UTF-8", {u"--codepage"_s, u"GB18030"_s}), chinese);
}

// The command speaks one language, as the player: Chinese under a Chinese
// locale and the C one, English under any other.
TEST(Cli, UsageAndHelpSpeakTheLocalesLanguageOnly) {
    const struct {
        const char *locale;
        QStringList args;
        bool toOut; // the help goes to stdout, complaints to stderr
        // says has to open the output, and notSays may occur nowhere in it, so a message in both
        // languages fails.
        const char *says, *notSays;
    } cases[] = {
        {"en_US.UTF-8",
         {},
         false,
         "vireon-cli: the commands are info, scan and lrc\nusage: vireon-cli info",
         "用法"},
        {"zh_CN.UTF-8", {}, false, "vireon-cli: 命令有 info、scan 和 lrc\n用法：vireon-cli info", "usage"},
        {"C", {}, false, "vireon-cli: 命令有 info、scan 和 lrc\n用法：", "usage"},
        {"en_US.UTF-8", {u"--bogus"_s}, false, "vireon-cli: Unknown option 'bogus'.\nusage:", "用法"},
        {"zh_TW.UTF-8", {u"--bogus"_s}, false, "vireon-cli: 未知", "Unknown"}, // Qt says it in its zh_TW
        {"de_DE.UTF-8", {u"lrc"_s}, false, "vireon-cli: lrc needs a FILE\nusage: vireon-cli lrc", "用法"},
        {"zh_CN.UTF-8", {u"lrc"_s}, false, "vireon-cli: lrc 需要一个文件\n用法：vireon-cli lrc", "usage"},
        {"en_US.UTF-8", {u"--help"_s}, true, "Usage: ", "用法"},
        {"zh_CN.UTF-8", {u"--help"_s}, true, "用法：", "Usage"},
    };
    for (const auto &c : cases) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These outrank LANG for the language of messages and would hide the locale of the row.
        for (const QString &name : {u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANGUAGE"_s})
            env.remove(name);
        env.insert(u"LANG"_s, QString::fromUtf8(c.locale));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VIREON_CLI), c.args);
        ASSERT_TRUE(p.waitForFinished(20000));
        // Help that was asked for is a success; a command line that cannot be run is status 2.
        EXPECT_EQ(p.exitCode(), c.toOut ? 0 : 2) << c.locale << ' ' << c.args.join(u' ').toStdString();
        // Only the stream that should carry the text is read, so a message sent to the other one
        // leaves this empty and fails the next check.
        const QString said =
            QString::fromUtf8(c.toOut ? p.readAllStandardOutput() : p.readAllStandardError());
        EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.says))) << c.locale << ": " << said.toStdString();
        EXPECT_FALSE(said.contains(QString::fromUtf8(c.notSays))) << c.locale << ": " << said.toStdString();
    }
}
