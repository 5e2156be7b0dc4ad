// SPDX-License-Identifier: GPL-3.0-or-later
// The pure rules behind the sort menu: row orders and how the current and
// playing rows follow them.
#include "list/RowOrder.h"

#include <gtest/gtest.h>

namespace vireon {
namespace {

// Checks the functions that reorder or thin out the list. They return old row indices in their new
// order, and FollowRows uses such a list to find where the current and playing rows went. Keys
// builds the small input tables for the sorts.
QList<SortKey> Keys(std::initializer_list<std::tuple<const char *, const char *, quint64>> rows) {
    QList<SortKey> out;
    for (const auto &[title, artist, serial] : rows)
        out.append({QString::fromUtf8(title), QString::fromUtf8(artist), serial});
    return out;
}

TEST(RowOrder, SortOrders) {
    std::mt19937_64 random(7);
    // Pinyin order 阿 a, 白 bai, 张 zhang; Chinese collation puts Han before Latin.
    const QList<SortKey> rows =
        Keys({{"张三的歌", "周璇", 4}, {"阿里山", "邓丽君", 2}, {"Li", "周璇", 3}, {"白月光", "Band", 1}});
    // Follows the serials 4, 2, 3, 1: the smallest is in row 3, then rows 1, 2 and 0.
    EXPECT_EQ(SortedOrder(SortOrder::Default, rows, random), (QList<int>{3, 1, 2, 0}));
    // Turns round the rows as they stand, not the serial order, which would give 0, 2, 1, 3.
    EXPECT_EQ(SortedOrder(SortOrder::Reverse, rows, random), (QList<int>{3, 2, 1, 0}));
    EXPECT_EQ(SortedOrder(SortOrder::ByTitle, rows, random), (QList<int>{1, 3, 0, 2}));
    // 邓 deng, 周 zhou twice (ties keep their order), then Band.
    EXPECT_EQ(SortedOrder(SortOrder::ByArtist, rows, random), (QList<int>{1, 0, 2, 3}));
    QList<int> shuffled = SortedOrder(SortOrder::Random, rows, random);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(SortedOrder(SortOrder::ByTitle, {}, random).isEmpty());
}

TEST(RowOrder, DuplicatesAndFailedRows) {
    // Texts are compared exactly, so "/A" and "/a " stay, and the first of equal ones is kept.
    EXPECT_EQ(WithoutDuplicates({"/a", "/b", "/a", "/A", "/b", "/a "}), (QList<int>{0, 1, 3, 5}));
    EXPECT_EQ(RowsWithout({0, 2, 2, 1, 0, 2}, 2), (QList<int>{0, 3, 4}));
    EXPECT_EQ(RowsWithout({0, 1}, 2), (QList<int>{0, 1}));
}

TEST(RowOrder, TheCurrentAndPlayingRowsFollowTheirRow) {
    const struct {
        const char *what;
        // Position is the new row, value the old one: in {0, 2, 3, 4} old row 3 is at position 2.
        QList<int> order;
        int oldCount;
        int16_t current;
        int32_t playing;
        // A removed current row falls back to the nearest kept row before it, or -1 if there is
        // none. With {0, 3, 4} old row 2 goes to old row 0. A removed playing row is always -1.
        int16_t newCurrent;
        int32_t newPlaying;
    } cases[] = {
        {"reversed", {4, 3, 2, 1, 0}, 5, 1, 1, 3, 3},
        {"a row above removed", {0, 2, 3, 4}, 5, 3, 3, 2, 2},
        {"a row below removed", {0, 1, 2, 3}, 5, 2, 2, 2, 2},
        {"the playing row removed", {0, 1, 3, 4}, 5, 2, 2, 1, -1},
        {"the first row, playing, removed", {1, 2}, 3, 0, 0, -1, -1},
        {"the playing row and the one before", {0, 3, 4}, 5, 2, 2, 0, -1},
        {"mark and current apart", {2, 1, 0}, 3, 0, 2, 2, 0},
        {"no current row", {1, 0}, 2, -1, 0, -1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const FollowedRows f = FollowRows(c.order, c.oldCount, c.current, c.playing);
        EXPECT_EQ(f.currentIndex, c.newCurrent);
        EXPECT_EQ(f.playingRow, c.newPlaying);
    }
}

} // namespace
} // namespace vireon
