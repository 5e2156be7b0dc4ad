// SPDX-License-Identifier: GPL-3.0-or-later
// NetworkDownloads against an HTTP server on 127.0.0.1 that the test runs:
// a file is stored whole or the local path is left as it was.
#include "LocalHttpServer.h"
#include "platform/download/network/NetworkDownloads.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vireon;

namespace {

// finished stays false when the wait in fetch() runs out, which tells a download that never
// reported from one that reported a failure.
struct Outcome {
    bool finished = false;
    bool stored = false;
    QString reason;
};

struct DownloadsTest : ::testing::Test {
    LocalHttpServer server;
    NetworkDownloads downloads;
    QTemporaryDir dir;

    QString target() const { return dir.filePath(QStringLiteral("out.lrc")); }
    // Puts known bytes at the target, so a file left alone can be told from one that was emptied,
    // cut or removed.
    void keepOld() {
        QFile f(target());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QByteArray stored() const {
        QFile f(target());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Waits in the event loop, where the server of this same thread answers too. The slot is
    // connected after DownloadFile returns, so a finished signal raised inside that call would be
    // missed and the wait would last its full 15 seconds. The download is destroyed on return.
    Outcome fetch(const QString &url, DownloadLimits limits = {}) {
        Outcome out;
        std::unique_ptr<Download> d = downloads.DownloadFile(QUrl(url), target(), limits);
        QObject::connect(d.get(), &Download::finished, [&out](bool ok, const QString &reason) {
            out = {true, ok, reason};
        });
        (void)QTest::qWaitFor([&] { return out.finished; }, 15000);
        return out;
    }
};

} // namespace

TEST_F(DownloadsTest, StoresTheWholeBodyOrLeavesTheFileAsItWas) {
    // Larger than the 2048 bytes that the loop below allows, and sent with a true Content-Length.
    const QByteArray big(3000, 'x');
    server.answer("/ok", {200, "[00:01.00]la\r\n"});
    server.answer("/big", {200, big});
    server.answer("/missing", {404, "no such page"});
    server.answer("/short", {200, "cut", false, 100}); // closes before the length it promised
    server.answer("/moved", {302, {}, false, -1, server.url(QStringLiteral("/ok")).toUtf8()});
    server.answer("/tofile", {302, {}, false, -1, "file:///etc/hostname"});
    struct Case {
        const char *name;
        QString url;
        bool stored;
        QByteArray file;
    };
    const Case cases[] = {
        {"a whole body", server.url(QStringLiteral("/ok")), true, "[00:01.00]la\r\n"},
        {"over the cap", server.url(QStringLiteral("/big")), false, "old"},
        {"an error status", server.url(QStringLiteral("/missing")), false, "old"},
        {"a body cut short", server.url(QStringLiteral("/short")), false, "old"},
        {"a refused connection", QStringLiteral("http://127.0.0.1:1/x.lrc"), false, "old"},
        {"not http", QStringLiteral("file:///etc/hostname"), false, "old"},
        {"a redirect to http", server.url(QStringLiteral("/moved")), true, "[00:01.00]la\r\n"},
        {"a redirect to a file", server.url(QStringLiteral("/tofile")), false, "old"},
    };
    for (const Case &c : cases) {
        // Written anew for each case, since a case that stores replaces the file and the next one
        // expects "old" again.
        keepOld();
        const Outcome out = fetch(c.url, {10000, 2048});
        EXPECT_TRUE(out.finished) << c.name;
        EXPECT_EQ(out.stored, c.stored) << c.name << ": " << out.reason.toStdString();
        EXPECT_EQ(stored(), c.file) << c.name;
    }
}

// The limit of 600 ms leaves room for about eleven ticks of 50 ms; asking for more than three
// allows for a slow machine and still fails if the wait blocks the event loop.
TEST_F(DownloadsTest, AServerThatNeverAnswersTimesOutWhileEventsRun) {
    server.answer("/slow", {200, {}, true});
    keepOld();
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(50);
    const Outcome out = fetch(server.url(QStringLiteral("/slow")), {600, 1024});
    EXPECT_TRUE(out.finished);
    EXPECT_FALSE(out.stored);
    EXPECT_EQ(stored(), "old");
    EXPECT_GT(ticks, 3) << "the event loop ran while the download waited";
}

TEST_F(DownloadsTest, DroppingADownloadCancelsItWithoutASignal) {
    server.answer("/slow", {200, {}, true});
    keepOld();
    // Declared outside the block, so the slot's reference would still be valid if a signal came
    // after the download is gone.
    bool signalled = false;
    {
        std::unique_ptr<Download> d =
            downloads.DownloadFile(QUrl(server.url(QStringLiteral("/slow"))), target());
        QObject::connect(d.get(), &Download::finished, [&signalled] { signalled = true; });
        // Waits until the request has reached the server, so the download is dropped while under
        // way and not before it began.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !server.targets().isEmpty(); }, 15000));
    }
    // Gives a late signal or a late write the time to show itself before the checks.
    QTest::qWait(100);
    EXPECT_FALSE(signalled);
    EXPECT_EQ(stored(), "old");
}
