// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "mediainfo/MediaFile.h"
#include "mediainfo/TrackInfo.h"

#include <QIODevice>
#include <QList>
#include <QTextStream>

namespace vireon {

// One file read for `vireon-cli info`.
struct InfoRecord {
    TrackInfo info;
    bool result = false;
    FileStatus status;
    // The embedded picture's type and size (not its bytes: a run holds
    // thousands of records); an empty type and 0 without one.
    QString coverType;
    qsizetype coverBytes = 0;
};

// Text with its control characters (C0, DEL, C1) written as escapes (\n, \t,
// \r, \xHH) and "\" doubled, so a name holding a line feed cannot pass for
// two lines of output.
QString EscapedForTerminal(const QString &text);

// The file named by the command line's bytes, which need not be UTF-8 (a
// name written under a legacy code page is still found); Path is what shows.
InfoRecord ReadInfoRecord(const char *name, const CodePage &codePage);

// For the terminal, appended as UTF-8: a line per member, long lyrics
// shortened, every text escaped.
void PrintInfoText(QByteArray &out, const InfoRecord &record);

// For scripts: an array with an object per file, every text whole.
QByteArray InfoJson(const QList<InfoRecord> &records);

// Runs `info` on the files, the records (UTF-8) to out, warnings to err.
// Exit status: 0 when every file was read, 1 when some was not.
int RunInfo(const QList<const char *> &files, bool json, const CodePage &codePage, QIODevice &out,
            QTextStream &err);

} // namespace vireon
