// SPDX-License-Identifier: GPL-3.0-or-later
// Files, folders and addresses of a command line, resolved as the folder it
// was given in means them; and the program's first steps as a process.
#include "platform/session/OpenRequest.h"

#include "SessionTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <sys/stat.h>

using namespace vireon;

namespace {

using Kind = OpenItem::Kind;

// Each test gets a fresh temporary tree: plain files, list files in lower and upper case, a nested
// folder and a named pipe. The tests hand names from this tree to ResolveOperands, or to the
// helper process through RunFirstSteps, and compare the outcome with absolute paths built by at().
class ResolveOperandsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Links in the temporary path are resolved here because the helper process builds its
        // paths from QDir::currentPath(), which reports the physical folder. With a linked
        // temporary folder, the paths from at() would otherwise be spelled differently from the
        // helper's output.
        root = QFileInfo(dir.path()).canonicalFilePath();
        for (const char *name : {"a.mp3", "歌 曲.wma", "list.m3u", "LIST.M3U8", "radio.pls", "notes.txt"})
            touch(QString::fromUtf8(name));
        // One call makes both the folder and its sub folder. It has to come before the next
        // touch(), since opening a file for writing does not create the folder it is in.
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("音乐 目录/sub")));
        touch(QStringLiteral("音乐 目录/b.mp3"));
        // The pipe has a music file's name on purpose: only its file type, not its suffix, can be
        // the ground for refusing it. mkfifo takes raw bytes, hence encodeName.
        ASSERT_EQ(mkfifo(QFile::encodeName(root + QStringLiteral("/pipe.mp3")).constData(), 0600), 0);
    }
    // Opening for writing is enough to create an empty file; these tests depend on names and file
    // types, not on contents. A failed ASSERT leaves only this helper, so SetUp goes on with the
    // test already marked as failed.
    void touch(const QString &name) {
        QFile f(root + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    // Joins without tidying the path, so a name given here must already be in its final form, with
    // no "./", ".." or trailing slash.
    QString at(const char *name) const { return root + u'/' + QString::fromUtf8(name); }

    // Owns the tree and deletes it along with the fixture, so root is valid only as long as this
    // member lives.
    QTemporaryDir dir;
    QString root;
};

// Every row is resolved alone against root. For example "./音乐 目录/../歌 曲.wma" steps into the folder
// and out again, so the expected location is plain root/歌 曲.wma, and "音乐 目录/sub/" loses its
// trailing slash.
TEST_F(ResolveOperandsTest, EachOperandBecomesTheItemTheAddCommandsTake) {
    struct Case {
        QString operand;
        Kind kind;
        QString location;
    } const cases[] = {
        {QStringLiteral("a.mp3"), Kind::File, at("a.mp3")},
        {QStringLiteral("./音乐 目录/../歌 曲.wma"), Kind::File, at("歌 曲.wma")},
        {at("a.mp3"), Kind::File, at("a.mp3")},
        {QStringLiteral("notes.txt"), Kind::File, at("notes.txt")}, // as the add-file command: any file
        {QStringLiteral("音乐 目录"), Kind::Folder, at("音乐 目录")},
        {QStringLiteral("音乐 目录/sub/"), Kind::Folder, at("音乐 目录/sub")},
        {QStringLiteral("."), Kind::Folder, root},
        {QStringLiteral("list.m3u"), Kind::ListFile, at("list.m3u")},
        {QStringLiteral("LIST.M3U8"), Kind::ListFile, at("LIST.M3U8")},
        {QStringLiteral("radio.pls"), Kind::ListFile, at("radio.pls")},
        // A file manager hands over URIs (Exec=vireon %U).
        {QUrl::fromLocalFile(at("歌 曲.wma")).toString(QUrl::FullyEncoded), Kind::File, at("歌 曲.wma")},
        {QStringLiteral("file://") + at("音乐 目录/b.mp3"), Kind::File, at("音乐 目录/b.mp3")}, // not encoded
        {QStringLiteral("file://localhost") + at("a.mp3"), Kind::File, at("a.mp3")},
        {QStringLiteral("FILE:") + at("a.mp3"), Kind::File, at("a.mp3")},
        // Addresses stay as typed: the player decides what it can play.
        {QStringLiteral("http://radio.example/live?x=1&y=2"), Kind::Address,
         QStringLiteral("http://radio.example/live?x=1&y=2")},
        {QStringLiteral("mms://h/歌"), Kind::Address, QStringLiteral("mms://h/歌")},
        {QStringLiteral("https://h/a b.mp3"), Kind::Address, QStringLiteral("https://h/a b.mp3")},
    };
    for (const Case &c : cases) {
        const OpenRequest r = ResolveOperands({c.operand}, false, root);
        // An ASSERT, because at(0) below needs an item to exist. The problems are printed so that
        // a refused operand shows its reason.
        ASSERT_EQ(r.items.size(), 1) << c.operand.toStdString() << ": "
                                     << r.problems.join(u';').toStdString();
        // The extra parentheses keep the comma inside the braces from being read as a separator of
        // macro arguments.
        EXPECT_EQ(r.items.at(0), (OpenItem{c.kind, c.location})) << c.operand.toStdString();
        EXPECT_TRUE(r.problems.isEmpty());
    }
}

// A refused operand must give no item and exactly one problem. The reason is looked for inside the
// message, so the wording around it may change freely.
TEST_F(ResolveOperandsTest, WhatCannotBeOpenedIsLeftOutWithAReason) {
    struct Case {
        QString operand;
        const char *reason;
    } const cases[] = {
        {QStringLiteral("missing.mp3"), "没有这个文件或文件夹"},
        {QStringLiteral("pipe.mp3"), "不是文件或文件夹"}, // a pipe would hang a reader
        {QStringLiteral("file://otherhost/a.mp3"), "不是本机文件的地址"},
        {QStringLiteral("file:a.mp3"), "不是本机文件的地址"}, // relative: RFC 8089 has none
        {QStringLiteral("mailto:x"), "没有这个文件或文件夹"}, // no "//": a name like any other
    };
    for (const Case &c : cases) {
        const OpenRequest r = ResolveOperands({c.operand}, false, root);
        EXPECT_TRUE(r.items.isEmpty()) << c.operand.toStdString();
        ASSERT_EQ(r.problems.size(), 1) << c.operand.toStdString();
        EXPECT_TRUE(r.problems.at(0).contains(QString::fromUtf8(c.reason))) << r.problems.at(0).toStdString();
    }
}

// Five operands go in: the missing one becomes the single problem, the null string gives neither
// item nor problem, and the other three stay in their order, with a.mp3 on both sides of the
// address.
TEST_F(ResolveOperandsTest, OrderIsKeptAndTheBadDoNotStopTheGood) {
    const OpenRequest r = ResolveOperands({QStringLiteral("missing"), QStringLiteral("a.mp3"), QString(),
                                           QStringLiteral("http://h/x"), QStringLiteral("a.mp3")},
                                          true, root);
    EXPECT_EQ(r.items, (QList<OpenItem>{{Kind::File, at("a.mp3")},
                                        {Kind::Address, QStringLiteral("http://h/x")},
                                        {Kind::File, at("a.mp3")}}))
        << "the same file twice gives two rows";
    EXPECT_EQ(r.problems.size(), 1) << "an empty name is skipped without a word";
    EXPECT_TRUE(r.enqueue);
}

// The program's first steps run before any window: no display is needed.
struct FirstSteps {
    // Stays -1 when the process did not end normally, so a crash cannot pass for one of the
    // expected statuses.
    int exitCode = -1;
    QString out, err;
};

// Starts the helper that lies beside the test program in its cli mode. The "-" fills the target
// argument, which the helper takes off before it parses the rest. Both streams are kept apart so a
// test can tell where a text was printed.
FirstSteps RunFirstSteps(const QStringList &args, const QString &cwd) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(env);
    // Relative operands are resolved against this folder, because the helper passes its own
    // current folder to ResolveOpenRequest.
    p.setWorkingDirectory(cwd);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vireon_session_helper"),
            QStringList{QStringLiteral("cli"), QStringLiteral("-")} << args);
    // An EXPECT rather than an ASSERT, since an ASSERT can only be used in a function that returns
    // void.
    EXPECT_TRUE(WaitWithEvents(p));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST_F(ResolveOperandsTest, FirstStepsEndWithTheRightStatusOnTheRightStream) {
    const FirstSteps help = RunFirstSteps({QStringLiteral("--help"), QStringLiteral("a.mp3")}, root);
    EXPECT_EQ(help.exitCode, 0);
    for (const char *word : {"用法", "--home", "--config", "--enqueue", "--version", "-platform"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(word))) << word;
    EXPECT_FALSE(help.out.contains(u"Usage")) << "one language: without a translation, the Chinese";
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();

    const FirstSteps version = RunFirstSteps({QStringLiteral("--version")}, root);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(u"vireon ")) << version.out.toStdString();
    // "vireon " takes up indexes 0 to 6, so index 7 is the first character of the version.
    EXPECT_TRUE(version.out.at(7).isDigit()) << version.out.toStdString();

    // Two kinds of usage error: an option that does not exist, and --config as the last argument
    // with its value left out. The valid a.mp3 before them must not rescue the start.
    for (const char *bad : {"--no-such-option", "--config"}) {
        const FirstSteps usage = RunFirstSteps({QStringLiteral("a.mp3"), QString::fromLatin1(bad)}, root);
        EXPECT_EQ(usage.exitCode, 2) << bad;
        EXPECT_TRUE(usage.out.isEmpty()) << usage.out.toStdString();
        EXPECT_TRUE(usage.err.startsWith(QStringLiteral("vireon: ")) &&
                    usage.err.contains(QString::fromLatin1(bad)))
            << usage.err.toStdString();
        EXPECT_EQ(usage.err.count(u"vireon:"), 1) << "the program's name once: " << usage.err.toStdString();
        EXPECT_TRUE(usage.err.contains(u"--help")) << "where to look next";
    }

    // Neither "-style" nor its value "fusion" may turn into an operand, and --enqueue must count
    // even after the file it applies to.
    const FirstSteps run = RunFirstSteps({QStringLiteral("-style"), QStringLiteral("fusion"),
                                          QStringLiteral("a.mp3"), QStringLiteral("--enqueue")},
                                         root);
    EXPECT_EQ(run.exitCode, 0);
    // The helper prints "enqueue " or "play ", then kind and location of each item; trimmed()
    // takes off the line end.
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("enqueue file:") + at("a.mp3"));
}

} // namespace
