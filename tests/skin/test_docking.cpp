// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging, snapping, following and the grip, on rectangles in twips.
#include "skin/ChromeFaces.h"
#include "skin/Docking.h"

#include <gtest/gtest.h>

using namespace vireon;

namespace {
// The bottom edge is 1500 + 1920 = 3420, which is where the playlist window docks. The side
// windows dock at the right edge, 20 twips below the top, at (7500, 1520).
const QRectF kMain(3000, 1500, 4500, 1920); // right edge 7500
} // namespace

// A window is in the zone when its left is less than 300 twips from the main window's right edge
// and its top less than 300 from the main window's top. Both must hold, so each failing case
// breaks just one axis and leaves the other well inside.
TEST(Docking, ZoneBoundsAreStrictOnEachAxis) {
    const struct {
        double left, top;
        bool in;
    } cases[] = {
        {7500, 1520, true}, // the snapped spot
        {7500, 1500, true},  {7799, 1799, true},  {7201, 1201, true},
        {7800, 1500, false}, {7200, 1500, false}, // exactly 300 from the right edge
        {7500, 1800, false}, {7500, 1200, false}, // exactly 300 from the top
        {7501, 1500, true},  {3000, 1500, false}, // the main window's own left: far away
    };
    for (const auto &c : cases) {
        SharedState state;
        // The lyrics flag starts as the opposite of the expected answer, so the check on it passes
        // only if the release really wrote it, both when docking and when undocking. The library
        // flag gets the same start value and has to keep it.
        state.Docked = {true, !c.in, !c.in};
        const QPointF to = SnapOnRelease(state, Docking::Lyrics, kMain, {c.left, c.top});
        EXPECT_EQ(InDockingZone(kMain, {c.left, c.top}), c.in) << c.left << "," << c.top;
        EXPECT_EQ(state.Docked[1], c.in) << c.left << "," << c.top;
        EXPECT_EQ(state.Docked[2], !c.in) << "the other window's flag is left alone";
        // The zone is centred on the main window's top, 1500, but the snapped spot is 20 lower.
        // Outside the zone the position comes back exactly as it was passed in.
        EXPECT_EQ(to, c.in ? QPointF(7500, 1520) : QPointF(c.left, c.top));
    }
}

TEST(Docking, ZoneSumsAreSinglePrecision) {
    // Far right on a huge desktop, floats step by 2: 16777515 reads as
    // 16777516, exactly 300 from the right edge, so it does not snap.
    const QRectF far(16777000, 0, 216, 100);
    // The right edge is 16777000 + 216 = 16777216, or 2 to the power of 24, from where
    // neighbouring floats are 2 apart. With double arithmetic the distance would be 299 and this
    // case would snap, so changing the type of the sums changes behaviour here.
    EXPECT_FALSE(InDockingZone(far, {16777515, 0}));
    // 16777514 is even and so exact as a float; its distance is 298, inside the zone.
    EXPECT_TRUE(InDockingZone(far, {16777514, 0}));
}

TEST(Docking, SnapAndFollowPlacements) {
    SharedState state;
    state.Docked = {true, true, true};
    EXPECT_EQ(SnapPlacement(Docking::Playlist, kMain), QPointF(3000, 3420));
    EXPECT_EQ(SnapPlacement(Docking::Lyrics, kMain), QPointF(7500, 1520));
    EXPECT_EQ(SnapPlacement(Docking::Library, kMain), QPointF(7500, 1520));
    // Following uses its own offsets and not the snapped spots, so the side windows land 1 twip
    // further right than a release would put them. The moves come in the order playlist, lyrics,
    // library.
    const std::vector<FollowMove> moves = FollowMain(state, kMain);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].which, Docking::Playlist);
    EXPECT_EQ(moves[0].topLeft, QPointF(3000, 3420));
    EXPECT_EQ(moves[1].topLeft, QPointF(7501, 1520)) << "one twip right of the snapped spot";
    EXPECT_EQ(moves[2].topLeft, QPointF(7501, 1500)) << "the library window moves up 20";

    // An undocked window gets no entry at all, so a position in the result is not a window number.
    // Callers must read the which field to know whom a move is for.
    state.Docked = {true, true, false}; // the library window was released elsewhere
    const std::vector<FollowMove> some = FollowMain(state, kMain);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[1].which, Docking::Lyrics);
}

TEST(Docking, DragKeepsThePressPointUnderThePointer) {
    SharedState state;
    // The two anchors are kept differently: the x anchor stays a float with its fraction, while
    // the y anchor is rounded to a 16-bit whole number, so 44.6 becomes 45.
    DragStart(state, Qt::LeftButton, {120.5, 44.6});
    EXPECT_EQ(state.DragX, 120.5f);
    EXPECT_EQ(state.DragY, 45) << "to the nearest whole twip";
    // Halves go to the even side, so 44.5 falls to 44 and 45.5 rises to 46. 40000 does not fit in
    // 16 bits and is held at 32767 instead of wrapping to a negative anchor.
    for (const auto &[y, rounded] : {std::pair{44.5, 44}, {45.5, 46}, {-0.5, 0}, {40000.0, 32767}}) {
        SharedState s;
        DragStart(s, Qt::LeftButton, {0, y});
        EXPECT_EQ(s.DragY, rounded) << y << ": halves go to the even neighbour; the anchor stays 16-bit";
    }
    // The new place is the old one plus pointer minus anchor: 1000 + 150.5 - 120.5 = 1030 and 2000
    // + 90.5 - 45 = 2045.5. The half in y appears because only the anchor is rounded.
    EXPECT_EQ(DragMove({1000, 2000}, {150.5, 90.5}, state), QPointF(1030, 2045.5));

    // From the pointer's global place: the image lies at (810, 0) in its window.
    const QPointF window(6000, 3000), origin(810, 0), inside(120.5, 45);
    // Works back from the global pointer by taking off the image's origin and the anchor: 7230.5 -
    // 810 - 120.5 = 6300 across and 2895 - 0 - 45 = 2850 down. The window's current place is not
    // needed.
    EXPECT_EQ(DragTo(window + origin + inside + QPointF(300, -150), origin, state), QPointF(6300, 2850));

    const struct {
        Qt::MouseButtons buttons;
    } ignored[] = {{Qt::RightButton}, {Qt::LeftButton | Qt::RightButton}, {Qt::NoButton}};
    for (const auto &c : ignored) {
        // The state still holds the anchor from the first press. Had one of these presses been
        // accepted, y would now be 1.
        DragStart(state, c.buttons, {1, 1});
        EXPECT_EQ(state.DragY, 45) << "only the left button alone sets the anchor";
    }
}

// The size before the move decides whether a side is set back. From 2895 a step down to 2880 is
// allowed, but from 2880 a step of +300 gives 3000 and not 3180. Width and height are judged
// apart: in the fourth case the width goes to 3000 while the height simply grows from 5000 to
// 5015.
TEST(Docking, GripThresholdsAndSizeSetBack) {
    const struct {
        QSizeF size;
        QPointF pos;
        QSizeF expected;
        bool grew;
    } cases[] = {
        {{4500, 7410}, {30, -45}, {4530, 7365}, true},
        {{2895, 2895}, {-15, -15}, {2880, 2880}, true},  // down to exactly 2880...
        {{2880, 2880}, {300, 300}, {3000, 3000}, false}, // ...and set back on the next move
        {{100, 5000}, {-15, 15}, {3000, 5015}, false},
        {{4500, 7410}, {-9000, -9000}, {4500, 7410}, true}, // a negative size is refused
    };
    for (const auto &c : cases) {
        const GripResult r = GripResize(c.size, c.pos);
        EXPECT_EQ(r.size, c.expected) << c.size.width() << "x" << c.size.height();
        // The flag stays true when the width shrinks from 2895 to 2880 and is false when the width
        // was set back, so it does not mean that the window became wider.
        EXPECT_EQ(r.widthGrew, c.grew) << c.size.width() << "x" << c.size.height();
    }
}

TEST(Docking, StripReachesTheRightEdgeAndNoFurther) {
    // A strip still at 15 first steps to 23, whatever room there is. Once it is past that step, it
    // takes the distance from its left to the window's right edge, here 4530 - 4485 = 45 on the
    // next call.
    EXPECT_EQ(StripWidth(4485, 15, 4530), 23) << "the first widening";
    EXPECT_EQ(StripWidth(4485, 23, 4530), 45);
    EXPECT_EQ(StripWidth(4485, 45, 6000), 1515) << "a later one: to the edge, not past it";
    EXPECT_EQ(StripWidth(4485, 1515, 6000), 1515);
    // The edge rule can narrow the strip too: 4490 - 4485 leaves 5. A strip that narrow starts
    // over with the step to 23 on the following call.
    EXPECT_EQ(StripWidth(4485, 21, 4490), 5);
    EXPECT_EQ(StripWidth(4485, 5, 4490), 23);
    EXPECT_EQ(StripWidth(4485, 40, 3000), std::nullopt) << "left of the strip: kept";
}

// The playlist window's tabs and menu bar.
TEST(ChromeFaces, TabsFollowPressAndHover) {
    using F = TabFace;
    PlaylistChrome c;
    EXPECT_EQ(c.ActiveTab, 0);
    EXPECT_EQ(c.tabs, (std::array{F::Selected, F::Normal, F::Normal})) << "as the window loads";

    c.tabMove(1);
    EXPECT_EQ(c.tabs, (std::array{F::Selected, F::Hover, F::Normal}));
    // There is no leave call for the tab the pointer came from. Entering a tab resets the other
    // unselected ones, so at most one tab is lit even when the pointer skips the background.
    c.tabMove(2); // straight onto the next tab
    EXPECT_EQ(c.tabs, (std::array{F::Selected, F::Normal, F::Hover}));
    c.tabPress(2, Qt::RightButton);
    EXPECT_EQ(c.ActiveTab, 0) << "a right-button press changes nothing";
    c.tabPress(2, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(c.ActiveTab, 0) << "nor one with two buttons";
    c.tabPress(2, Qt::LeftButton);
    EXPECT_EQ(c.ActiveTab, 2);
    EXPECT_EQ(c.tabs, (std::array{F::Normal, F::Normal, F::Selected}));
    c.tabMove(0);
    c.tabMove(2); // over the selected tab: it keeps its face, the others go normal
    EXPECT_EQ(c.tabs, (std::array{F::Normal, F::Normal, F::Selected}));
    // Lights tab 1 first, so that the background move has a hover face to clear. The selected tab
    // must come through it untouched.
    c.tabMove(1);
    c.backgroundMove();
    EXPECT_EQ(c.tabs, (std::array{F::Normal, F::Normal, F::Selected}));

    // Again leaves a hover face behind, so the press on the already selected tab has something to
    // reset.
    c.tabMove(0);
    c.tabPress(2, Qt::LeftButton); // the selected tab again: the others reset
    EXPECT_EQ(c.tabs, (std::array{F::Normal, F::Normal, F::Selected}));
}

// Unlike the tabs, a menu item does not reset its neighbours when it is entered. Items 0 and 1 are
// both lit after two moves, and only the move over the bar's background clears them, all five at
// once.
TEST(ChromeFaces, MenuItemsStayLitUntilTheBarBackground) {
    using F = MenuFace;
    PlaylistChrome c;
    c.menuMove(0);
    c.menuMove(1);
    EXPECT_EQ(c.menuItems, (std::array{F::Hover, F::Hover, F::Normal, F::Normal, F::Normal}));
    c.menuMove(2);
    EXPECT_EQ(c.menuItems[2], F::Hover) << "the hidden item takes faces too";
    c.menuBackgroundMove();
    EXPECT_EQ(c.menuItems, (std::array{F::Normal, F::Normal, F::Normal, F::Normal, F::Normal}));
}
