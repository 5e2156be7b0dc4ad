// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <gtest/gtest.h>

namespace vireon {

// Runs outside programs and collects how they ended and what they printed. RunTool is the base: it
// blocks until the command ends, and Playerctl builds on it to talk to a running player.
// ExpectItPlays starts the player itself, waits for its first frame, then polls Playerctl until
// the track plays, and at last ends the process. An exitCode of -1 stands for a run that did not
// exit normally.
struct Ran {
    int exitCode = -1;
    QString out, err;
};

// Runs a command to its end (or kills it after the guard).
inline Ran RunTool(const QString &program, const QStringList &args, const QProcessEnvironment &env = {},
                   int guardMs = 120000) {
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(guardMs)) {
        // The second wait collects the killed process, so that its exit status and last output are
        // there to be read below.
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not end";
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

inline QString Playerctl(const QStringList &args) {
    return RunTool(QStringLiteral("playerctl"),
                   QStringList{QStringLiteral("-p"), QStringLiteral("vireon")} << args, {}, 30000)
        .out.trimmed();
}

// Starts the program at executable (an installed copy), hands it a track
// through MPRIS and waits until it plays: only the player module, found
// beside the real executable, can play. Ends it with SIGTERM.
inline void ExpectItPlays(const QString &executable, const QString &home, const QString &track) {
    QProcess vireon;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VIREON_STARTUP_REPORT"), QStringLiteral("1"));
    env.insert(QStringLiteral("VIREON_AO"), QStringLiteral("null"));
    vireon.setProcessEnvironment(env);
    vireon.start(executable, {QStringLiteral("--home"), home});
    QByteArray err;
    // A player that dies also ends the wait, so a crash fails at once and not after 30 seconds;
    // the marker is therefore looked for again afterwards.
    const bool up = QTest::qWaitFor(
        [&] {
            err += vireon.readAllStandardError();
            return err.contains("vireon-first-frame") || vireon.state() == QProcess::NotRunning;
        },
        30000);
    ASSERT_TRUE(up && err.contains("vireon-first-frame")) << err.constData();

    const QString uri = QUrl::fromLocalFile(track).toString(QUrl::FullyEncoded);
    const bool playing = QTest::qWaitFor(
        [&] {
            if (Playerctl({QStringLiteral("status")}) == u"Playing")
                return true;
            // open is sent only while another address or none is reported, so polling does not
            // start the track over.
            if (Playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:url")}) != uri)
                Playerctl({QStringLiteral("open"), uri});
            return false;
        },
        30000);
    err += vireon.readAllStandardError();
    EXPECT_TRUE(playing) << err.constData();
    EXPECT_FALSE(err.contains("could not be loaded")) << err.constData();

    ::kill(pid_t(vireon.processId()), SIGTERM);
    EXPECT_TRUE(vireon.waitForFinished(15000));
}

} // namespace vireon
