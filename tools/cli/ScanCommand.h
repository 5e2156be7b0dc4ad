// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"

#include <QString>
#include <QTextStream>

namespace vireon {

// `vireon-cli scan FOLDER`: the rows the add-folder command adds for FOLDER,
// in order, as they are made (the folder walk, then each file's tags). Text:
// one line per row, path, title and artist separated by tabs, with tabs, line
// breaks, other control characters and backslashes escaped (\t, \n, \r,
// \xHH, \\). JSON: an array of {"Path", "Title", "Artist"}. Exit status 0,
// 1 when FOLDER is not a folder that can be read.
int RunScan(const QString &folder, bool json, const CodePage &codePage, QTextStream &out, QTextStream &err);

} // namespace vireon
