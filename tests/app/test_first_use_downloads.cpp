// SPDX-License-Identifier: GPL-3.0-or-later
// The program's downloads come from their run-time module, loaded on the
// first download; without the module a download fails with the reason.
#include "LocalHttpServer.h"
#include "app/FirstUseDownloads.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vireon;

namespace {

// Checks both outcomes of FirstUseDownloads. With the real module a file is fetched from a local
// HTTP server and stored byte for byte; with a module path that does not exist, each attempt must
// fail with a reason and leave no file. Fetch runs one download through the event loop and counts
// its finished signals, so a repeated signal shows up too.
struct Outcome {
    int finished = 0;
    bool stored = false;
    QString reason;
};

// A download that never finishes leaves the count at 0 after 15 seconds, which the caller's check
// reports. d is declared after out and destroyed first, so the captured reference stays valid.
Outcome Fetch(Downloads &downloads, const QUrl &url, const QString &target) {
    Outcome out;
    std::unique_ptr<Download> d = downloads.DownloadFile(url, target);
    QObject::connect(d.get(), &Download::finished, [&out](bool ok, const QString &reason) {
        ++out.finished;
        out.stored = ok;
        out.reason = reason;
    });
    (void)QTest::qWaitFor([&] { return out.finished > 0; }, 15000);
    QTest::qWait(20); // a second finished would come now
    return out;
}

TEST(FirstUseDownloads, TheModuleFetchesAndAMissingOneFailsEveryDownload) {
    LocalHttpServer server;
    server.answer("/ok", {200, "[00:01.00]la\r\n"});
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.lrc"));

    FirstUseDownloads real(QStringLiteral(VIREON_DOWNLOADS_MODULE));
    const Outcome fetched = Fetch(real, QUrl(server.url(QStringLiteral("/ok"))), target);
    EXPECT_EQ(fetched.finished, 1);
    EXPECT_TRUE(fetched.stored) << fetched.reason.toStdString();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[00:01.00]la\r\n"));

    FirstUseDownloads missing(dir.filePath(QStringLiteral("no-such-module.so")));
    // The second round uses the same object, to show that it still reports a failure after the
    // first one. The URL is the one that worked above, so the server is not the cause.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const Outcome failed =
            Fetch(missing, QUrl(server.url(QStringLiteral("/ok"))), dir.filePath(QStringLiteral("x")));
        EXPECT_EQ(failed.finished, 1);
        EXPECT_FALSE(failed.stored);
        EXPECT_FALSE(failed.reason.isEmpty());
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
    }
}

} // namespace
