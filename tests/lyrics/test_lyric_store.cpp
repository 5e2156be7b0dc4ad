// SPDX-License-Identifier: GPL-3.0-or-later
// The lyric line store: which line a clock shows, the scroll, the page of
// ten lines around the current one.
#include "lyrics/LyricStore.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vireon;

namespace {

// Checks how parsed lyrics are laid out in the store and moved through by a clock. Loading puts
// five blank entries before the lines and merges lines of equal time, so the first line here has
// index 5. LyricStep turns seconds into an entry, makes it current and scrolls, returning text
// just when the entry changes; PageAround builds the window's text around an index. This sample
// has two lines at 20 seconds to exercise the merging.
const char16_t *const kFile = u"[ti:Song]\n"
                              u"[00:05.00]One\n"
                              u"[00:12.80]Two\n"
                              u"[00:20.00]月亮\n"
                              u"[00:20.00]The moon\n"
                              u"[00:30.00]Four\n";

struct StoreTest : ::testing::Test {
    LyricStore store;
    void SetUp() override { store.load(ParseLrc(kFile)); }
};

} // namespace

TEST_F(StoreTest, FiveBlankLeadEntriesComeFirst) {
    // Five blank entries and four times: the five lyric lines fill four entries because two share
    // 20.00.
    ASSERT_EQ(store.count(), 5 + 4);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(store.entry(i).lead);
        EXPECT_EQ(store.displayText(i), QString());
    }
    EXPECT_EQ(store.displayText(5), u"One"_qs);
    EXPECT_EQ(store.displayText(7), u"月亮\nThe moon"_qs) << "lines of one time share an entry";
    EXPECT_EQ(store.currentIndex(), -1);
}

TEST_F(StoreTest, TheLatestLineNotLaterThanTheClockIsShown) {
    struct Case {
        double clock;
        int index; // -1: nothing changes
    };
    // A line begins exactly on its time: 4.999 still shows nothing and 5.0 gives entry 5. Past the
    // last time the last entry stays, however late the clock is.
    const Case cases[] = {
        {0, -1},   {4.999, -1}, {5.0, 5},  {12.79, 5}, {12.8, 6}, {13.0, 6},
        {19.9, 6}, {20.0, 7},   {29.0, 7}, {30.0, 8},  {3605, 8}, {-1, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(store.indexAt(ClockMs(c.clock)), c.index) << c.clock;
}

TEST_F(StoreTest, NextTimeIsWhenTheNextEntryBegins) {
    EXPECT_EQ(store.nextTimeAfter(0), 5000);
    // The search is strictly later than the given time, so asking at 5000 skips the entry that
    // begins there.
    EXPECT_EQ(store.nextTimeAfter(5000), 12800);
    EXPECT_EQ(store.nextTimeAfter(12900), 20000);
    EXPECT_FALSE(store.nextTimeAfter(30000).has_value()) << "past the last line";
}

TEST_F(StoreTest, StepMakesTheLineCurrentAndScrollsItFourthFromTheTop) {
    QSignalSpy scrolled(&store, &LyricStore::scrolled);
    EXPECT_FALSE(LyricStep(store, 2.0).has_value()) << "before the first line nothing changes";
    EXPECT_EQ(store.currentIndex(), -1);

    EXPECT_EQ(LyricStep(store, 20.4).value_or(u"-"_qs), u"月亮\nThe moon"_qs);
    EXPECT_EQ(store.currentIndex(), 7);
    // Three entries stay above the current one: 7 - 3 = 4, and after the seek back 5 - 3 = 2.
    EXPECT_EQ(store.topIndex(), 4);
    EXPECT_GE(scrolled.count(), 1);

    // Emptied so that the count below covers the next step alone.
    scrolled.clear();
    EXPECT_FALSE(LyricStep(store, 21.0).has_value()) << "the same line stays";
    EXPECT_EQ(scrolled.count(), 0);

    EXPECT_EQ(LyricStep(store, 6.0).value_or(u"-"_qs), u"One"_qs) << "a seek back";
    EXPECT_EQ(store.topIndex(), 2);
}

TEST_F(StoreTest, PageShowsTenEntriesWithTheCurrentFifth) {
    // The store as the window sees it at entry 7: entries 3 to 12, past the
    // end blank; each entry three lines, the two-line entry too.
    const LyricPage page = PageAround(store, 7);
    EXPECT_EQ(page.text, u"\n\n\n"                        // 3
                         u"\n\n\n"                        // 4
                         u"One\n\n\n"                     // 5
                         u"Two\n\n\n"                     // 6
                         u"月亮\nThe moon\n\n"            // 7
                         u"Four\n\n\n"                    // 8
                         u"\n\n\n\n\n\n\n\n\n\n\n\n"_qs); // 9 to 12
    EXPECT_EQ(page.centreLine, 12);
    // Around entry 4 the page starts at entry 0, so 5 * 3 = 15 line feeds come before the first
    // text.
    EXPECT_EQ(PageAround(store, 4).text.left(QStringLiteral("\n").repeated(15).size() + 3),
              QStringLiteral("\n").repeated(15) + u"One"_qs)
        << "the first fill: five blank lead entries, then the first lines";
}

TEST(LyricStore, EmptyLyricsStillHoldTheLeadEntries) {
    LyricStore store;
    EXPECT_TRUE(store.isEmpty());
    // A file with no timed line still gives the five lead entries, which is what isEmpty() sees;
    // clear() removes them too.
    store.load(ParseLrc(u"[ti:only a title]"));
    EXPECT_FALSE(store.isEmpty()) << "so the file is not looked up again on every tick";
    EXPECT_EQ(store.indexAt(100000), -1);
    EXPECT_FALSE(store.nextTimeAfter(0).has_value());
    store.clear();
    EXPECT_TRUE(store.isEmpty());
}
