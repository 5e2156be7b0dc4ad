// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LyricServer.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SoakWorld;

// The lyrics side of the soak: the lyrics window open, as a user opens it,
// and the loopback lyric server (LyricServer.h) answering, failing and never
// answering the player's searches in turn.
class LyricsSide {
public:
    explicit LyricsSide(const SoakWorld &world);

    // Before the player starts: the server listening and its address in a
    // settings file. False (with why()) when either could not be done.
    bool start();
    const QString &why() const { return m_why; }
    // The player's arguments for that settings file.
    QStringList playerArguments() const;
    // Once the player is up: a click on the main window's "歌词" label, until
    // the lyrics window shows. False (with why()) when it never did.
    bool playerStarted();
    // Each time another row starts playing.
    void rowStarted() { m_server.rowStarted(); }

    // What the server saw, in one line.
    QString figures() const;
    // At the end: what went wrong on the lyrics side, empty when nothing did.
    QString problems() const;

private:
    QString m_home; // the player's, whose Lrc folder takes the downloads
    QTemporaryDir m_dir;
    QString m_config;
    LyricServer m_server;
    QString m_why;
};
