// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <random>

namespace vireon {

// The sort menu's orders, by their item index.
enum class SortOrder : int16_t { Default = 0, Random = 1, Reverse = 2, ByArtist = 3, ByTitle = 4 };

// What a sort looks at in a row.
struct SortKey {
    QString title;
    QString artist;
    quint64 serial = 0; // the order rows were added in
};

// The rows' new order as their old indexes. Default: the order of adding;
// Random: a shuffle; Reverse: back to front; ByArtist, ByTitle: Chinese
// collation (pinyin order), ties kept in their order.
QList<int> SortedOrder(SortOrder order, const QList<SortKey> &rows, std::mt19937_64 &random);

// The rows to keep, in order: every row whose path is not exactly that of an
// earlier row.
QList<int> WithoutDuplicates(const QStringList &paths);

// The rows to keep, in order: those whose state is not `dropped`.
QList<int> RowsWithout(const QList<int> &states, int dropped);

// CurrentIndex and PlayingRow after the rows became the old rows `order`
// (old indexes; those missing were removed). A kept row is followed to its new
// place. A removed current row leaves CurrentIndex on the row before its
// place (-1 at the top), so the next track is the one that followed it; a
// removed playing row leaves PlayingRow -1, since no row carries the mark.
struct FollowedRows {
    int16_t currentIndex;
    int32_t playingRow;
};
FollowedRows FollowRows(const QList<int> &order, int oldCount, int16_t currentIndex, int32_t playingRow);

} // namespace vireon
