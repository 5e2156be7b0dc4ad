// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/RowOrder.h"

#include <QCollator>
#include <QLocale>

#include <QSet>
#include <algorithm>
#include <numeric>

namespace vireon {

namespace {

QList<int> Identity(qsizetype count) {
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

} // namespace

QList<int> SortedOrder(SortOrder sort, const QList<SortKey> &rows, std::mt19937_64 &random) {
    QList<int> order = Identity(rows.size());
    switch (sort) {
    case SortOrder::Default:
        // Rows with equal serials keep their present order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return rows[a].serial < rows[b].serial; });
        break;
    case SortOrder::Random:
        // Draws from the caller's generator and advances it, so successive calls go on with its
        // sequence.
        std::shuffle(order.begin(), order.end(), random);
        break;
    case SortOrder::Reverse:
        // Turns the present order round, whatever the serials say.
        std::reverse(order.begin(), order.end());
        break;
    case SortOrder::ByArtist:
    case SortOrder::ByTitle: {
        QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Digits compare as numbers: "2" sorts before "10".
        collator.setNumericMode(true);
        QString SortKey::*field = sort == SortOrder::ByArtist ? &SortKey::artist : &SortKey::title;
        // One collation key per row: comparing keys is far cheaper than
        // collating the strings again at every comparison.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(rows.size());
        for (const SortKey &row : rows)
            keys.push_back(collator.sortKey(row.*field));
        // keys stays in old-index order and only the indexes move, so keys[a] is the key of old
        // row a throughout.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
        break;
    }
    }
    return order;
}

QList<int> WithoutDuplicates(const QStringList &paths) {
    QList<int> kept;
    QSet<QString> seen;
    seen.reserve(paths.size());
    // The first of equal paths stays, compared with letter case: a, b, a gives 0, 1.
    for (int i = 0; i < paths.size(); ++i) {
        if (seen.contains(paths[i]))
            continue;
        seen.insert(paths[i]);
        kept.append(i);
    }
    return kept;
}

QList<int> RowsWithout(const QList<int> &states, int dropped) {
    QList<int> kept;
    for (int i = 0; i < states.size(); ++i)
        if (states[i] != dropped)
            kept.append(i);
    return kept;
}

FollowedRows FollowRows(const QList<int> &order, int oldCount, int16_t currentIndex, int32_t playingRow) {
    // Inverts order into old index to new index, with -1 for a removed row. For 4 old rows and
    // order 0, 2, 3 it holds 0, -1, 1, 2.
    std::vector<int> newIndex(std::max(oldCount, 0), -1);
    for (int i = 0; i < order.size(); ++i)
        if (order[i] >= 0 && order[i] < oldCount)
            newIndex[order[i]] = i;
    // Counts the kept rows that stood before an old place. Less one, this is the new index of the
    // nearest kept row above, provided the kept rows have not changed their relative order.
    auto keptBefore = [&](int old) {
        int n = 0;
        for (int i = 0; i < old && i < oldCount; ++i)
            n += newIndex[i] >= 0;
        return n;
    };

    FollowedRows out{currentIndex, playingRow};
    // A negative index passes through unchanged. In the example above, removing current row 1
    // gives 1 - 1 = 0; had row 0 been current and removed, the result would be -1.
    if (currentIndex >= 0) {
        if (currentIndex < oldCount && newIndex[currentIndex] >= 0)
            out.currentIndex = static_cast<int16_t>(newIndex[currentIndex]);
        else
            out.currentIndex = static_cast<int16_t>(keptBefore(currentIndex) - 1);
    }
    // A playing row outside the old rows also passes through unchanged; a removed one gets its -1
    // straight from newIndex.
    if (playingRow >= 0 && playingRow < oldCount)
        out.playingRow = newIndex[playingRow];
    return out;
}

} // namespace vireon
