// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list/ListFile.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// What the soak runs on: generated one-second tracks, a private PulseAudio
// server whose only sink is a null sink, and the player's program home.
class SoakWorld {
public:
    SoakWorld();
    ~SoakWorld();

    // False (with why()) when a part could not be made.
    bool makeTracks(int count);
    bool startSound();
    const QString &why() const { return m_why; }

    const QList<vireon::ListRow> &rows() const { return m_rows; }
    QString home() const { return m_dir.filePath(QStringLiteral("home")); }
    QString listFile() const { return home() + QStringLiteral("/default.lst"); }
    // The environment for the player: audio into the private server.
    QProcessEnvironment playerEnvironment() const;

private:
    QTemporaryDir m_dir;
    QList<vireon::ListRow> m_rows;
    std::unique_ptr<QProcess> m_pulse;
    QString m_why;
};

// Resident memory of a process in KiB, or -1.
qint64 ResidentKiB(qint64 pid);
