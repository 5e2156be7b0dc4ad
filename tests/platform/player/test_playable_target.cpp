// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/BoundedRun.h"
#include "platform/player/PlayableTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vireon {
namespace {

using namespace std::chrono_literals;

// Checks what an address becomes before it is played, and how long a caller waits for a job.
// PlayableTargetOf runs against real entries in a temporary folder and must give either a target
// or an error text, not both. RunWithin gets one job that ends at once and one held back until the
// test lets it go.
TEST(PlayableTargetOf, LetsThroughRegularFilesAndNetworkAddressesOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // In a URL a bare # starts the fragment and % starts an escape, so the encoded forms below
    // find this file only if they are decoded exactly once.
    const QString song = dir.filePath(QStringLiteral("媒体 目录 #1%.mp3"));
    QFile file(song);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The link is expected back under its own path, not that of the song it points to.
    const QString link = dir.filePath(QStringLiteral("link.mp3"));
    ASSERT_TRUE(QFile::link(song, link));
    // Named like a song, so it has to be refused for its kind; opening a FIFO to read blocks until
    // a writer comes.
    const QString fifo = dir.filePath(QStringLiteral("pipe.mp3"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString encoded = QUrl::fromLocalFile(song).toString(QUrl::FullyEncoded);

    const struct {
        QString url, target; // empty target: refused
    } cases[] = {
        {song, song},
        {link, link},
        {encoded, song},
        {QStringLiteral("file://localhost") + QUrl::fromLocalFile(song).path(QUrl::FullyEncoded), song},
        {QStringLiteral("http://127.0.0.1/a.mp3"), QStringLiteral("http://127.0.0.1/a.mp3")},
        {QStringLiteral("MMS://host/live"), QStringLiteral("MMS://host/live")},
        {QStringLiteral("rtsp://host/live"), QStringLiteral("rtsp://host/live")},
        {dir.path(), {}},
        {QStringLiteral("/"), {}},
        {QStringLiteral("file:///"), {}},
        {fifo, {}},
        {QStringLiteral("/dev/null"), {}},
        {dir.filePath(QStringLiteral("missing.mp3")), {}},
        {QStringLiteral("file://otherhost") + QUrl::fromLocalFile(song).path(QUrl::FullyEncoded), {}},
        {QStringLiteral("av://lavfi:sine"), {}},
        {QStringLiteral("lavfi://sine"), {}},
        {QStringLiteral("fd://0"), {}},
        {QStringLiteral("   "), {}},
        {QString(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        const PlayableTarget got = PlayableTargetOf(c.url);
        EXPECT_EQ(QString::fromUtf8(got.target), c.target);
        EXPECT_EQ(got.error.isEmpty(), !c.target.isEmpty()) << got.error.toStdString();
    }
    // A relative name is taken from the current folder, never handed on as
    // it stands ("-" would be standard input).
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(QString::fromUtf8(PlayableTargetOf(QStringLiteral("link.mp3")).target), link);
    EXPECT_TRUE(PlayableTargetOf(QStringLiteral("-")).target.isEmpty());
    // The current folder belongs to the whole process, and this one is deleted with dir.
    QDir::setCurrent(before);
}

TEST(PlayableTargetOf, ANameInTheCodePageIsPlayedByItsBytes) {
    // A GBK name (B8E8 is 歌) as the walk shows it: decoded through the code page.
    QTemporaryDir dir;
    // Joined as raw bytes, since B8 E8 is not valid UTF-8 and encoding 歌 in a UTF-8 locale would
    // name another file.
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/\xB8\xE8.mp3";
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const PlayableTarget got = PlayableTargetOf(dir.filePath(QStringLiteral("歌.mp3")));
    // Compared as bytes: a trip through QString could lose them.
    EXPECT_EQ(got.target, bytes) << got.error.toStdString();
}

TEST(RunWithin, WaitsForAJobThatEndsAndLeavesOneThatDoesNotBehind) {
    std::atomic_bool ran{false};
    EXPECT_TRUE(RunWithin([&] { ran = true; }, 10s));
    EXPECT_TRUE(ran);

    // A job that never ends by itself (a decoder stuck in a folder walk): the
    // caller goes on, the job is left running and may finish later.
    struct Gate {
        // Guards both flags; the one condition variable carries "open" to the job and "finished"
        // back.
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false, finished = false;
    };
    // Shared and captured by value, because the job outlives the call that started it and still
    // needs the gate.
    auto gate = std::make_shared<Gate>();
    EXPECT_FALSE(RunWithin(
        [gate] {
            std::unique_lock lock(gate->mutex);
            gate->changed.wait(lock, [&] { return gate->open; });
            gate->finished = true;
            gate->changed.notify_all();
        },
        50ms));
    // Held from here on, so the job cannot get past its wait between the check and the opening.
    std::unique_lock lock(gate->mutex);
    EXPECT_FALSE(gate->finished);
    gate->open = true;
    gate->changed.notify_all();
    // Waiting releases the lock, which lets the job wake, see the gate open and finish before the
    // test ends.
    EXPECT_TRUE(gate->changed.wait_for(lock, 20s, [&] { return gate->finished; }));
}

} // namespace
} // namespace vireon
