// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Sliders.h"
#include "core/TrackSelection.h"

#include <gtest/gtest.h>
#include <set>

using namespace vireon;

// Without wrapping both ends stop; with it (list loop) Next after the last
// row is the first and Previous before the first is the last, and an empty
// list has nothing to wrap to.
TEST(ChooseTrack, SequentialMovesAndStopsOrWrapsAtTheEnds) {
    ShuffleOrder shuffle(1);
    const struct {
        bool wrap;
        int direction;
        int16_t current;
        int count;
        int16_t newCurrent;
        int row;
    } cases[] = {
        {false, 1, 2, 5, 1, 1},  {false, 1, 0, 5, 0, -1}, {false, 1, 3, 0, 3, -1}, // previous
        {false, 2, 2, 5, 3, 3},  {false, 2, 4, 5, 4, -1}, {false, 2, 0, 0, 0, -1}, // next
        {false, 2, -1, 1, 0, 0},                                                   // after a clear
        {false, 3, 2, 5, 2, 2},  {false, 3, 7, 5, 7, -1},                          // the current row again
        {true, 2, 4, 5, 0, 0},   {true, 2, 0, 1, 0, 0},   {true, 2, 9, 5, 0, 0},   // next past the last
        {true, 1, 0, 5, 4, 4},   {true, 1, -1, 3, 2, 2},  {true, 1, 0, 1, 0, 0}, // previous before the first
        {true, 2, 2, 5, 3, 3},   {true, 1, 2, 5, 1, 1},                          // inside the list as without
        {true, 2, 0, 0, 0, -1},  {true, 1, 0, 0, 0, -1},  {true, 2, -1, 0, -1, -1}, // nothing to wrap to
    };
    for (const auto &c : cases) {
        const TrackChoice t = ChooseTrack(Direction(c.direction), true, c.current, c.count, shuffle, c.wrap);
        EXPECT_EQ(t.currentIndex, c.newCurrent)
            << c.wrap << " " << c.direction << " " << c.current << " " << c.count;
        EXPECT_EQ(t.row, c.row) << c.wrap << " " << c.direction << " " << c.current << " " << c.count;
    }
    EXPECT_TRUE(WrapsAround(PlayMode::ListLoop));
    for (PlayMode mode : {PlayMode::SinglePlay, PlayMode::SingleLoop, PlayMode::Sequential, PlayMode::Random})
        EXPECT_FALSE(WrapsAround(mode)) << int(mode);
}

TEST(ChooseTrack, RandomOrderAndDirectionFourDrawARow) {
    ShuffleOrder shuffle(7);
    for (int direction : {1, 2, 3, 4}) {
        const TrackChoice t = ChooseTrack(Direction(direction), false, 0, 3, shuffle);
        EXPECT_GE(t.row, 0);
        EXPECT_LT(t.row, 3);
        EXPECT_EQ(t.currentIndex, t.row);
    }
    // Direction::Random draws even with the sequential flag set. The drawn row cannot be foretold,
    // so only the agreement of both fields is checked.
    const TrackChoice sequentialFour = ChooseTrack(Direction::Random, true, 0, 3, shuffle);
    EXPECT_EQ(sequentialFour.currentIndex, sequentialFour.row);
    const TrackChoice empty = ChooseTrack(Direction::Random, false, 5, 0, shuffle);
    EXPECT_EQ(empty.row, -1);
    EXPECT_EQ(empty.currentIndex, 5);
}

TEST(ShuffleOrder, CoversEveryRowOnceBeforeRepeatingAndNeverRepeatsTheCurrent) {
    ShuffleOrder shuffle(42);
    for (int count : {2, 3, 10}) {
        shuffle.reset();
        int current = 0;
        for (int round = 0; round < 5; ++round) {
            std::set<int> seen;
            for (int i = 0; i < count; ++i) {
                const int row = shuffle.draw(count, current);
                ASSERT_NE(row, current) << "count " << count;
                ASSERT_GE(row, 0);
                ASSERT_LT(row, count);
                seen.insert(row);
                current = row;
            }
            // Every row once per round, give or take the row carried over
            // when the round ended on the current one.
            EXPECT_GE(int(seen.size()), count - 1) << "count " << count;
        }
    }
    // With a single row the ban on repeating the current one has to give way; with no rows the
    // answer is -1.
    EXPECT_EQ(shuffle.draw(1, 0), 0);
    EXPECT_EQ(shuffle.draw(0, 0), -1);
}

TEST(ShuffleOrder, TwoRowsAlternateAndTheLastRowIsReached) {
    ShuffleOrder shuffle(3);
    int current = 0;
    for (int i = 0; i < 6; ++i) {
        // Of two rows only the other one may follow, so starting from 0 the draws must run 1, 0,
        // 1, 0.
        current = shuffle.draw(2, current);
        EXPECT_EQ(current, i % 2 == 0 ? 1 : 0);
    }
}

// One mapping from an end-of-track action to the move that carries it out;
// with wrapping, the list-loop wrap from the last row lands on the first.
TEST(EndOfTrack, EachActionIsOneDirection) {
    using E = EndOfTrack;
    EXPECT_EQ(DirectionAfter(E::Nothing), std::nullopt);
    EXPECT_EQ(DirectionAfter(E::PlayCurrent), Direction::Current);
    EXPECT_EQ(DirectionAfter(E::PlayNext), Direction::Next);
    EXPECT_EQ(DirectionAfter(E::WrapToFirst), Direction::Next);
    EXPECT_EQ(DirectionAfter(E::PlayRandom), Direction::Random);
    ShuffleOrder shuffle(3);
    const TrackChoice wrapped =
        ChooseTrack(*DirectionAfter(EndOfTrackAction(PlayMode::ListLoop, 2, 3, false)), true, 2, 3, shuffle,
                    WrapsAround(PlayMode::ListLoop));
    EXPECT_EQ(wrapped.row, 0);
}

TEST(EndOfTrack, EveryModeWithAndWithoutTheEditor) {
    using E = EndOfTrack;
    // The editor flag holds back the plain step to the next row in modes 2 and 3, but not the
    // repeat, the wrap or the random draw. A list of one row is already at its end, so mode 3
    // wraps at once.
    const struct {
        int16_t mode;
        int16_t current;
        int count;
        bool editor;
        E action;
    } cases[] = {
        {0, 0, 3, false, E::Nothing},    {1, 2, 3, false, E::PlayCurrent}, {1, 0, 3, true, E::PlayCurrent},
        {2, 0, 3, false, E::PlayNext},   {2, 2, 3, false, E::Nothing},     {2, 0, 3, true, E::Nothing},
        {3, 0, 3, false, E::PlayNext},   {3, 2, 3, false, E::WrapToFirst}, {3, 0, 3, true, E::Nothing},
        {3, 2, 3, true, E::WrapToFirst}, {3, 0, 1, false, E::WrapToFirst}, {4, 1, 3, true, E::PlayRandom},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EndOfTrackAction(PlayMode(c.mode), c.current, c.count, c.editor), c.action)
            << c.mode << " " << c.current << "/" << c.count << " editor " << c.editor;
}

TEST(Sliders, SeekKnobBoundsAndMapping) {
    // The new position is knob + x - grab: 1000 + 30 - 10 = 1020. The result is held within
    // 240..3960.
    EXPECT_EQ(seek::DragKnob(1000, 10, 30, true), 1020);
    EXPECT_EQ(seek::DragKnob(300, 100, 0, true), 240); // pushed past: on the bound
    EXPECT_EQ(seek::DragKnob(3900, 0, 500, true), 3960);
    EXPECT_EQ(seek::DragKnob(1000, 10, 30, false), 1000); // button not held
    EXPECT_EQ(seek::DragKnob(4000, 0, -500, true), 4000); // outside: no longer follows
    // At the left bound the width is negative, so a caller cannot take it for a valid size
    // unchecked.
    EXPECT_EQ(seek::FillWidth(240), -10);
    EXPECT_DOUBLE_EQ(seek::PositionFor(240, 200), 0);
    // Seconds are (knob - 240) / 3600 of the length: 1800 / 3600 of 200 is 100. The full length is
    // reached at 3840, before the drag bound of 3960.
    EXPECT_DOUBLE_EQ(seek::PositionFor(2040, 200), 100);
    EXPECT_DOUBLE_EQ(seek::PositionFor(3960, 200), 200); // 3720/3600 of it, clamped
    EXPECT_DOUBLE_EQ(seek::KnobFor(200, 200), 3840);
    EXPECT_DOUBLE_EQ(seek::KnobFor(0, 200), 240);
}

TEST(Sliders, VolumeKnobSnapAndLevels) {
    // The volumes fit (left - 2360) / 8 cut to a whole number: 3649 gives 161. From 3650 on, the
    // knob snaps to 3690, which gives 166, so this scale runs beyond 100.
    const struct {
        double left, grab, x, expectedLeft;
        int volume;
    } cases[] = {
        {2880, 0, -1000, 2360, 0}, {3000, 0, 160, 3160, 100}, {3600, 0, 49, 3649, 161},
        {3600, 0, 50, 3690, 166},  {3690, 0, 0, 3690, 166},
    };
    for (const auto &c : cases) {
        const double left = volume::DragKnob(c.left, int(c.grab), c.x, true);
        EXPECT_EQ(left, c.expectedLeft) << c.left << "+" << c.x;
        EXPECT_EQ(volume::VolumeFor(left), c.volume) << left;
    }
    EXPECT_EQ(volume::FillWidth(2360), 10);
    // 2900 would be a valid place, but a knob that starts below 2360 is not moved at all.
    EXPECT_EQ(volume::DragKnob(2000, 0, 900, true), 2000); // outside its range
}
