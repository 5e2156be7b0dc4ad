// The pure rules behind the finder and the sort menu: wildcard names, date
// texts, row orders and how the current and playing rows follow them.
#include "list/DateText.h"
#include "list/RowOrder.h"
#include "list/Wildcard.h"

#include <gtest/gtest.h>

namespace vireon {
namespace {

// Checks three sets of rules that need no files: wildcard matching, date formatting and row
// orders. Most of it runs through tables of input and expected result, with the case named in the
// trace when one fails. The row functions work on indices: a sort or filter gives old rows in
// their new order, and FollowRows reads such a list to move the current and playing rows along.
TEST(Wildcard, MatchesNamesAsWindowsDoes) {
    const struct {
        const char *pattern, *name;
        // The pattern must cover the whole name, so "*.mp3" refuses "song.mp3.txt". A star may
        // take nothing, a question mark takes exactly one character, and "*.*" also accepts a name
        // without a dot.
        bool matches;
    } cases[] = {
        {"*.mp3", "song.mp3", true},
        {"*.mp3", "SONG.MP3", true},
        {"*.mp3", "song.mp3.txt", false},
        {"*.mp3", ".mp3", true},
        {"*.mp3", "mp3", false},
        {"*.wma", "a.b.wma", true},
        {"?.mp3", "a.mp3", true},
        {"?.mp3", "ab.mp3", false},
        {"?.mp3", ".mp3", false},
        {"*", "", true},
        {"*", "anything", true},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"**.mp3", "x.mp3", true},
        {"*.*", "noext", true},
        {"歌*.MP3", "歌曲.mp3", true},
        {"exact", "Exact", true},
        {"exact", "exactly", false},
        {"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
        // The last case has many stars and a name without the final b. A matcher that tries every
        // split would take very long to say no.
        EXPECT_EQ(MatchesWildcard(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)), c.matches);
    }
}

TEST(DateText, FormatCodes) {
    // One-digit month, day, minute and second show which codes pad with a zero: "m/d" gives 3/7,
    // "mm-dd" gives 03-07.
    const QDateTime afternoon(QDate(2024, 3, 7), QTime(14, 5, 9));
    // Hour 0 has to become 12 AM, and hour 12 below stays 12 but with PM.
    const QDateTime midnight(QDate(2009, 12, 25), QTime(0, 0, 0));
    const QDateTime noon(QDate(2009, 12, 25), QTime(12, 30, 0));
    const struct {
        QDateTime when;
        // An AM/PM or A/P marker anywhere in the format puts h on the 12-hour clock, so 14 becomes
        // 2; without one it stays 14. The marker's own case carries over, as in "pm".
        const char *format, *text;
    } cases[] = {
        {afternoon, "m/d/yy h:nn:ss AM/PM", "3/7/24 2:05:09 PM"},
        {midnight, "m/d/yy h:nn:ss AM/PM", "12/25/09 12:00:00 AM"},
        {noon, "m/d/yy h:nn:ss AM/PM", "12/25/09 12:30:00 PM"},
        {afternoon, "yyyy-mm-dd hh:nn:ss", "2024-03-07 14:05:09"},
        {afternoon, "dd.mm.yyyy h:m", "07.03.2024 14:5"}, // m after an hour: minutes
        {afternoon, "h:nn am/pm", "2:05 pm"},
        {afternoon, "h A/P", "2 P"},
        {afternoon, "[d]", "[7]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDateText(c.when, QString::fromUtf8(c.format)), QString::fromUtf8(c.text));
    }
    // Called without a length, fromUtf16 reads up to a terminating zero, which the constant must
    // therefore have.
    EXPECT_EQ(QString::fromUtf16(DefaultUnknownDateText), QStringLiteral("Unknown"));
}

QList<SortKey> Keys(std::initializer_list<std::tuple<const char *, const char *, quint64>> rows) {
    QList<SortKey> out;
    for (const auto &[title, artist, serial] : rows)
        out.append({QString::fromUtf8(title), QString::fromUtf8(artist), serial});
    return out;
}

TEST(RowOrder, SortOrders) {
    // The seed is fixed, but only the Random order draws a checked result from it.
    std::mt19937_64 random(7);
    // Pinyin order 阿 a, 白 bai, 张 zhang; Chinese collation puts Han before Latin.
    const QList<SortKey> rows =
        Keys({{"张三的歌", "周璇", 4}, {"阿里山", "邓丽君", 2}, {"Li", "周璇", 3}, {"白月光", "Band", 1}});
    EXPECT_EQ(SortedOrder(SortOrder::Default, rows, random), (QList<int>{3, 1, 2, 0}));
    EXPECT_EQ(SortedOrder(SortOrder::Reverse, rows, random), (QList<int>{3, 2, 1, 0}));
    EXPECT_EQ(SortedOrder(SortOrder::ByTitle, rows, random), (QList<int>{1, 3, 0, 2}));
    // 邓 deng, 周 zhou twice (ties keep their order), then Band.
    EXPECT_EQ(SortedOrder(SortOrder::ByArtist, rows, random), (QList<int>{1, 0, 2, 3}));
    QList<int> shuffled = SortedOrder(SortOrder::Random, rows, random);
    // Sorting the shuffled indices shows that each row is there once, without relying on one
    // particular shuffle.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(SortedOrder(SortOrder::ByTitle, {}, random).isEmpty());
}

TEST(RowOrder, DuplicatesAndFailedRows) {
    EXPECT_EQ(WithoutDuplicates({"/a", "/b", "/a", "/A", "/b", "/a "}), (QList<int>{0, 1, 3, 5}));
    // The second argument is the value to drop: the 2s sit at positions 1, 2 and 5, which leaves
    // 0, 3 and 4.
    EXPECT_EQ(RowsWithout({0, 2, 2, 1, 0, 2}, 2), (QList<int>{0, 3, 4}));
    EXPECT_EQ(RowsWithout({0, 1}, 2), (QList<int>{0, 1}));
}

TEST(RowOrder, TheCurrentAndPlayingRowsFollowTheirRow) {
    const struct {
        const char *what;
        QList<int> order;
        // The row count before the change; order may be shorter when rows were removed.
        int oldCount;
        int16_t current;
        int32_t playing;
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
        // The two results are independent: in {2, 1, 0} current row 0 moves to 2 while playing row
        // 2 moves to 0.
        EXPECT_EQ(f.currentIndex, c.newCurrent);
        EXPECT_EQ(f.playingRow, c.newPlaying);
    }
}

} // namespace
} // namespace vireon
