// SPDX-License-Identifier: GPL-3.0-or-later
// What the player keeps from one session to the next.
#include "platform/session/RememberedState.h"

#include "SessionTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace vireon;

namespace {

// The marker keeps a file that cannot be opened apart from an empty one, which would give an empty
// array.
QByteArray Read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Each row compares the whole state, so a rejected line must leave its field as in a fresh
// RememberedState, not at some clamped value: volume=101 does not become 100.
TEST(RememberedState, ReadsWhatItWroteAndLeavesOutWhatItCannotUse) {
    struct Case {
        const char *name;
        QByteArray text;
        RememberedState expected;
    };
    RememberedState all;
    all.volume = 30;
    all.mute = true;
    all.playMode = PlayMode::Random;
    // The largest row that is accepted; the table below has row=32768 among the values left out.
    all.currentRow = 32767;
    all.position = 61.25;
    RememberedState onlyVolume;
    // Zero is a real volume and must not be confused with a volume that was never set.
    onlyVolume.volume = 0;
    // The row that is not key=value text gives its length explicitly, because its text starts with
    // a NUL byte and would otherwise be read as empty.
    const Case cases[] = {
        {"as written", FormatRememberedState(all), all},
        {"nothing", "", RememberedState{}},
        {"blanks, CRLF and unknown keys", " volume = 0 \r\nreplaygain=on\r\n", onlyVolume},
        {"out of range or not numbers",
         "volume=101\nvolume=-1\nmute=2\nmode=5\nrow=32768\nrow=x\nposition=nan\nposition=-3\n"
         "position=1e300\n",
         RememberedState{}},
        {"not a key=value text", QByteArray("\0\xff=\n=5\nvolume\n", 15), RememberedState{}},
        {"the last of a repeated key", "volume=10\nvolume=0\n", onlyVolume},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseRememberedState(c.text), c.expected) << c.name;
}

// Neither "deeper" nor "vireon" exists yet, so the first write has to create both folders. The
// second write goes over an existing file, which must then hold exactly the new text.
TEST(RememberedState, WritesItsFolderAndReplacesTheFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"deeper/vireon/state"_s);
    RememberedState state;
    state.volume = 42;
    state.playMode = PlayMode::SingleLoop;
    ASSERT_TRUE(WriteRememberedState(path, state));
    EXPECT_EQ(ReadRememberedState(path), state);
    state.volume = 7;
    ASSERT_TRUE(WriteRememberedState(path, state));
    EXPECT_EQ(Read(path), FormatRememberedState(state));
    EXPECT_EQ(QDir(dir.filePath(u"deeper/vireon"_s)).entryList(QDir::Files), QStringList{u"state"_s})
        << "no temporary file is left behind";
}

// A write that cannot finish leaves the old file as it was and says why.
TEST(RememberedState, AFailedWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"state"_s);
    RememberedState old;
    old.volume = 55;
    ASSERT_TRUE(WriteRememberedState(path, old));
    const QByteArray before = Read(path);

    // A folder where the file's folder belongs.
    QString error;
    // Creates an empty plain file, so "blocked/state" asks for a folder where none can be made.
    QFile(dir.filePath(u"blocked"_s)).open(QIODevice::WriteOnly);
    EXPECT_FALSE(WriteRememberedState(dir.filePath(u"blocked/state"_s), old, &error));
    EXPECT_FALSE(error.isEmpty());

    // A full disk, as RLIMIT_FSIZE shows it even to root.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
    // write fail with an error that can be reported.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit is lowered to 4 bytes; an untouched hard limit allows raising it again
    // without special rights.
    tiny.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    RememberedState next;
    next.volume = 100;
    next.currentRow = 1234;
    error.clear();
    const bool written = WriteRememberedState(path, next, &error);
    // The limit applies to the whole process, so it is lifted before the checks, whose own output
    // may go to a file. The signal's handling comes back after the limit, so the default action
    // never meets the tiny limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(path), before);
}

// Opening a pipe for reading normally waits for a writer, and none ever comes here: a plain open
// would hang the test.
TEST(RememberedState, AFolderOrAPipeInItsPlaceIsNoState) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"state"_s));
    EXPECT_EQ(ReadRememberedState(dir.filePath(u"state"_s)), RememberedState{});
    const QString fifo = dir.filePath(u"fifo"_s);
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ReadRememberedState(fifo), RememberedState{}) << "returns at once, with nothing";
    EXPECT_EQ(ReadRememberedState(dir.filePath(u"missing"_s)), RememberedState{});
}

} // namespace
