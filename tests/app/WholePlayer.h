// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The whole player in-process (the composition root with the real player
// module) on generated tracks, under Xvfb and a private D-Bus session: the
// fixture the app's integration tests share.
#include "app/Composition.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace vireon::test {

inline QString Media(const char *name) {
    return QStringLiteral(VIREON_GENERATED_DATA "/") + QString::fromUtf8(name);
}

struct WholePlayer : ::testing::Test {
    QTemporaryDir home;
    std::unique_ptr<Composition> app;
    QList<int> started; // rows in the order they reached the playing state

    // The list file of these files, then the player on it, with its windows
    // up. titles and artists, where given, stand in the rows; else the file
    // names.
    void launch(const QStringList &files, const Settings &settings = {}, const QStringList &titles = {},
                const QStringList &artists = {}) {
        // Our own titles are UTF-8: the byte-order mark says so.
        QByteArray list = titles.isEmpty() ? QByteArray() : QByteArray("\xEF\xBB\xBF");
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString &f = files[i];
            const QString title = i < titles.size() ? titles[i] : QFileInfo(f).completeBaseName();
            const QString artist = i < artists.size() ? artists[i] : QString();
            list +=
                "\"" + title.toUtf8() + "\",\"" + artist.toUtf8() + "\",\"00:00\",\"" + f.toUtf8() + "\"\r\n";
        }
        QFile out(home.filePath(QStringLiteral("default.lst")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(list);
        out.close();
        app = std::make_unique<Composition>(home.path(), settings);
        // A row's texts may be refreshed twice (the media's, then our own
        // tags): one start all the same.
        QObject::connect(&app->transport().monitor(), &PlaybackMonitor::rowRefreshed, [this] {
            if (started.isEmpty() || started.last() != app->transport().currentRow())
                started << app->transport().currentRow();
        });
        app->show();
        ASSERT_TRUE(waitFor([&] { return app->listWindow().isVisible() && app->main().isVisible(); }));
    }
    bool waitFor(const std::function<bool()> &done, int ms = 20000) { return QTest::qWaitFor(done, ms); }
    // playerctl blocks on the bus while it waits for our answer: the event
    // loop runs alongside it.
    QString playerctl(const QStringList &args) {
        QString out;
        QThread *t = QThread::create([&] {
            QProcess p;
            p.start(QStringLiteral("playerctl"),
                    QStringList{QStringLiteral("-p"), QStringLiteral("vireon")} + args);
            p.waitForFinished(10000);
            out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        });
        t->start();
        waitFor([&] { return t->isFinished(); }, 15000);
        t->wait();
        delete t;
        return out;
    }
};

} // namespace vireon::test
