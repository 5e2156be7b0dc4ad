#pragma once

#include "core/CodePage.h"
#include "mediainfo/TrackInfo.h"

#include <QStringList>
#include <QTextStream>

namespace vireon {

// One file read for `vireon-cli info`.
struct InfoRecord {
    TrackInfo info;
    bool result = false;
};

InfoRecord ReadInfoRecord(const QString &path, const CodePage &codePage);

// For the terminal: a line per member, long lyrics shortened.
void PrintInfoText(QTextStream &out, const InfoRecord &record);

// For scripts: an array with an object per file, every text whole.
QByteArray InfoJson(const QList<InfoRecord> &records);

// Runs `info` on the files; warnings go to err. Exit status: 0 when every
// file was read, 1 when some was not.
int RunInfo(const QStringList &files, bool json, const CodePage &codePage, QTextStream &out,
            QTextStream &err);

} // namespace vireon
