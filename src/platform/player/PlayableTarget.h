// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace vireon {

// What a player backend may be handed for a playlist row's path or address.
struct PlayableTarget {
    QByteArray target; // for the backend: UTF-8, or a local name's own bytes; empty: refused
    QString error;     // why it was refused, in the system's words
};

// Rows come from files, folders and web pages, and a backend reads more than
// media: libav's pseudo-protocols (lavfi:, fd:, pipe:, subfile:) and "-"
// run or read something else, and a folder makes it walk the whole tree
// below. So only network addresses of the schemes a player should play, and
// local paths that name a regular file (after links), are let through. A
// file:// address is a local path (RFC 8089: no host, or "localhost"). A
// relative path is taken from the current folder.
PlayableTarget PlayableTargetOf(const QString &url);

// The network schemes let through as they are.
bool IsNetworkScheme(const QString &scheme);

} // namespace vireon
