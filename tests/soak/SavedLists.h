// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list/ListFile.h"

#include <QList>

// The two full lists the kill test alternates between: 32,767 rows each, with
// Chinese titles and paths, differing in every row, so any mix of the two, a
// cut-off one or an empty file is told apart from both.
inline QList<vireon::ListRow> SavedList(int generation) {
    QList<vireon::ListRow> rows;
    rows.reserve(vireon::MaxListRows);
    for (int i = 0; i < vireon::MaxListRows; ++i)
        rows.append({QStringLiteral("第%1首 春天的歌 第%2版").arg(i).arg(generation),
                     QStringLiteral("歌手%1").arg(i % 50),
                     QStringLiteral("03:%1").arg(i % 60, 2, 10, QChar(u'0')),
                     QStringLiteral("/音乐/第%1版/歌曲 %2.mp3").arg(generation).arg(i)});
    return rows;
}

inline QByteArray SavedListBytes(int generation) {
    return vireon::EncodeListFile(SavedList(generation), vireon::CodePage());
}
