// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/session/StartupOptions.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace vireon {

// One file, folder or address from a command line, ready for the playlist's
// add commands.
struct OpenItem {
    enum class Kind {
        File,     // a regular file: one row, as the add-file command makes it
        Folder,   // walked with its sub-folders, as the add-folder command does
        ListFile, // an M3U, M3U8 or PLS file: imported as the list import does
        Address,  // a network address (scheme://...), as the add-URL command takes it
    };
    Kind kind = Kind::File;
    QString location; // an absolute, clean path; an address as it was given

    friend bool operator==(const OpenItem &, const OpenItem &) = default;
};

// What a command line asks the player to open.
struct OpenRequest {
    QList<OpenItem> items; // in the order given
    bool enqueue = false;  // add only; otherwise the first item is started
    // One line per operand left out, ready to print after "vireon: ".
    QStringList problems;
};

// Resolves operands as a command line given in workingDirectory (absolute)
// means them: relative paths against that folder, "file:" URIs (RFC 8089:
// no host or "localhost") to their paths, "scheme://..." kept as addresses.
// A path that names nothing, or something that is neither a regular file nor
// a folder (a pipe, a device), is left out with a problem; so is a file URI
// of another host. Empty operands are skipped.
OpenRequest ResolveOperands(const QStringList &operands, bool enqueue, const QString &workingDirectory);

inline OpenRequest ResolveOpenRequest(const StartupOptions &options, const QString &workingDirectory) {
    return ResolveOperands(options.operands, options.enqueue, workingDirectory);
}

} // namespace vireon

Q_DECLARE_METATYPE(vireon::OpenRequest)
