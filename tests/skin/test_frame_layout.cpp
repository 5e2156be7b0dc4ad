// SPDX-License-Identifier: GPL-3.0-or-later
// The frame rule and the three windows' content placement, from the
// windows' design figures.
#include "skin/FrameLayout.h"

#include <gtest/gtest.h>

using namespace vireon;

namespace {

// Expected rectangles in twips, as width and height and not as right and bottom, so tables can be
// written as plain brace lists.
struct Box {
    double left, top, width, height;
};

void ExpectBox(const QRectF &r, Box b, const char *what) {
    EXPECT_EQ(r, QRectF(b.left, b.top, b.width, b.height)) << what;
}

} // namespace

// The frame follows from W = 4500 and H = 7410. The bottom row starts at 7410 - 225 = 7185, the
// sides fill the 7185 - 120 = 7065 between the corners, and the top edge is 4500 - 90 - 105 = 4305
// wide.
TEST(FrameRule, PlaylistWindowAtItsOpeningSize) {
    PlaylistLayout l = PlaylistDesign();
    LayoutPlaylist(l, 4500, 7410);
    const Box pieces[] = {
        {0, 0, 90, 120},        {90, 0, 4305, 75},   {4395, 0, 105, 120},    {0, 120, 135, 7065},
        {4365, 120, 135, 7065}, {0, 7185, 120, 225}, {120, 7185, 4140, 225}, {4260, 7185, 240, 225},
    };
    for (int i = 0; i < 8; ++i)
        ExpectBox(l.pieces[i], pieces[i], ("skins " + std::to_string(i)).c_str());
    // Width is 4500 - 220 = 4280 and height 7410 - 2590 = 4820.
    ExpectBox(l.playlist, {120, 600, 4280, 4820}, "list control");
    ExpectBox(l.menuBg, {110, 5450, 4280, 345}, "menu bar, first layout: W - 220");
    // The items sit 60 below the top of the menu bar: 5450 + 60 = 5510.
    for (const QRectF &item : l.menuItems)
        EXPECT_EQ(item.top(), 5510);
    ExpectBox(l.background, {0, 0, 4500, 7410}, "background");
    EXPECT_EQ(l.tabStrip, QRectF(4485, 420, 15, 105)) << "the strip starts where the third tab ends";

    // The right ends of the horizontal rules are at W - 100 = 4400, where the right-hand rule
    // stands.
    EXPECT_EQ(l.borderTop, QLineF(100, 580, 4400, 580));
    EXPECT_EQ(l.borderLeft, QLineF(90, 500, 90, 5820));
    EXPECT_EQ(l.borderBottom, QLineF(90, 5820, 4400, 5820));
    EXPECT_EQ(l.borderAboveMenu, QLineF(120, 5420, 4400, 5420));
    EXPECT_EQ(l.borderRight, QLineF(4400, 505, 4400, 5820));
    // The list's bottom meets the inner rule above the menu bar.
    EXPECT_EQ(l.playlist.bottom(), l.borderAboveMenu.y1());
}

// The menu bar's width is taken from its left before that left is moved. The first pass gives 4500
// - 220 = 4280 and the second, starting from left 110, gives 4500 - 210 = 4290. After that the
// left no longer changes, so a third pass has nothing to alter.
TEST(FrameRule, LayingOutAgainChangesOnlyTheMenuBarWidthOnce) {
    PlaylistLayout once = PlaylistDesign();
    LayoutPlaylist(once, 4500, 7410);
    PlaylistLayout twice = once;
    LayoutPlaylist(twice, 4500, 7410);
    EXPECT_EQ(twice.menuBg, QRectF(110, 5450, 4290, 345)) << "W - 210 from the moved left";
    PlaylistLayout thrice = twice;
    LayoutPlaylist(thrice, 4500, 7410);
    EXPECT_EQ(thrice.menuBg, twice.menuBg);

    twice.menuBg = once.menuBg;
    EXPECT_EQ(twice.pieces, once.pieces);
    EXPECT_EQ(twice.playlist, once.playlist);
    EXPECT_EQ(twice.menuItems, once.menuItems);
    EXPECT_EQ(twice.borderRight, once.borderRight);
}

TEST(FrameRule, HiddenMenuItemAndStripAreHandledLikeTheOthers) {
    PlaylistLayout l = PlaylistDesign();
    l.tabStrip.setWidth(400); // widened by the grip earlier
    LayoutPlaylist(l, 6000, 9000);
    // Only the top depends on the window: 9000 - 1900 = 7100, the same rule that gives 5510 at a
    // height of 7410. The item is placed while hidden so that it is right if shown.
    EXPECT_EQ(l.menuItems[2], QRectF(1920, 9000 - 1900, 645, 225)) << "the hidden item";
    EXPECT_EQ(l.tabStrip, QRectF(4485, 420, 400, 105)) << "the layout never changes the strip's width";
}

TEST(FrameRule, LyricsWindowAtTheSizeTheGripSetsBack) {
    SideLayout l = LyricsDesign();
    // At 3000 x 3000 the top edge gets 3000 - 810 - 600 = 1590, the bottom edge 3000 - 105 - 255 =
    // 2640, and the sides 3000 - 375 - 300 = 2325.
    LayoutLyrics(l, 3000, 3000);
    const Box pieces[] = {
        {0, 0, 810, 375},       {810, 0, 1590, 375}, {2400, 0, 600, 375},    {0, 375, 105, 2325},
        {2880, 375, 120, 2325}, {0, 2700, 105, 300}, {105, 2700, 2640, 300}, {2745, 2700, 255, 300},
    };
    for (int i = 0; i < 8; ++i)
        ExpectBox(l.pieces[i], pieces[i], ("skins " + std::to_string(i)).c_str());
    // Both buttons hang on the top right corner piece, whose left is 2400: the close button at
    // +350 and the pin at +100.
    ExpectBox(l.closeButton, {2750, 120, 165, 165}, "close button");
    ExpectBox(l.pinButton, {2500, 120, 165, 165}, "pin");
    EXPECT_EQ(l.texts[0], QRectF(105, 480, 2775, 3000 - 300 - 480)) << "down to the bottom edge, not over it";
    EXPECT_EQ(l.texts[2].left(), 105) << "the hidden editor is placed too";
    EXPECT_EQ(l.texts[2].width(), 2775);
    EXPECT_EQ(l.texts[1].left(), 105);
    EXPECT_EQ(l.texts[1].top(), 1800);
    // The frame sets only the left of this text. A layout that also wrote its size would undo what
    // was set for the lyrics.
    EXPECT_EQ(l.texts[1].size(), LyricsDesign().texts[1].size()) << "Text2's size is the lyric loading's";
    EXPECT_EQ(l.background, QRectF(105, 375, 2775, 2325)) << "everything inside the edges is skinned";
}

TEST(FrameRule, LibraryBrowserUsesTheBottomLeftCornerForItsRightMargin) {
    SideLayout l = LibraryDesign();
    LayoutLibrary(l, 9000, 7500);
    // The margin of 210 is twice 105, the bottom left corner's width, although the right edge
    // piece is 120 wide. The 675 is the top row's 375 plus the bottom row's 300.
    EXPECT_EQ(l.browser, QRectF(105, 375, 9000 - 210, 7500 - 675));
    EXPECT_EQ(l.closeButton.left(), 9000 - 600 + 350);
    EXPECT_EQ(l.pinButton.left(), 9000 - 600 + 100);
    EXPECT_EQ(l.pieces[4], QRectF(8880, 375, 120, 6825));
}

// Too small for the frame: placements that would get a negative size are
// skipped, everything else still runs.
TEST(FrameRule, NegativeSizesAreSkipped) {
    {
        // A first pass at a good size gives known values, so a skipped placement shows up as an
        // old value kept and not as a design figure.
        PlaylistLayout l = PlaylistDesign();
        LayoutPlaylist(l, 4500, 7410);
        const PlaylistLayout before = l;
        LayoutPlaylist(l, 150, 300);
        EXPECT_EQ(l.pieces[1], before.pieces[1]) << "4500 - 195 > 0 before, 150 - 195 < 0 now";
        // The corner is placed from the top edge's stored width. That width was kept at 4305, so
        // the corner lands at 4395, far outside a window 150 wide.
        EXPECT_EQ(l.pieces[2], QRectF(90 + 4305, 0, 105, 120)) << "reads skins(1)'s width as it stands";
        // The height would be 300 - 120 - 225 = -45, so this piece stays as it was.
        EXPECT_EQ(l.pieces[3], before.pieces[3]);
        EXPECT_EQ(l.pieces[5], QRectF(0, 75, 120, 225)) << "positions may go anywhere";
        EXPECT_EQ(l.playlist, before.playlist) << "both guards hold the list control";
        EXPECT_EQ(l.menuBg, before.menuBg) << "a negative width: the move is skipped";
        // The items take their top from the menu bar as it stands. The bar kept 5450, so they stay
        // at 5510 and do not go to 300 - 1900.
        EXPECT_EQ(l.menuItems[0].top(), before.menuBg.top() + 60);
        // Lines have no size to refuse: the right end goes to 150 - 100 = 50 and the rule then
        // runs from right to left.
        EXPECT_EQ(l.borderTop, QLineF(100, 580, 50, 580));
        EXPECT_EQ(l.background, QRectF(0, 0, 150, 300));
    }
    {
        // The list's height guard passes but the height would be negative.
        PlaylistLayout l = PlaylistDesign();
        // The height works out as 2000 - 2590 = -590 and is dropped, while the width of 4500 - 220
        // = 4280 is still applied.
        LayoutPlaylist(l, 4500, 2000);
        EXPECT_EQ(l.playlist, QRectF(120, 600, 4280, PlaylistDesign().playlist.height()));
    }
    {
        SideLayout l = LyricsDesign();
        LayoutLyrics(l, 200, 500);
        EXPECT_EQ(l.pieces[1], LyricsDesign().pieces[1]);
        // Both sizes fail here, 200 - 225 = -25 across and 500 - 780 = -280 down, yet the left is
        // still set because it is a separate step.
        EXPECT_EQ(l.texts[0].size(), LyricsDesign().texts[0].size());
        EXPECT_EQ(l.texts[0].left(), 105);
        EXPECT_EQ(l.closeButton.left(), 810 + 615 + 350) << "from the title bar's unchanged pieces";
    }
    {
        SideLayout l = LibraryDesign();
        LayoutLibrary(l, 200, 9000);
        // Only the width is negative, 200 - 210 = -10, but the browser is placed in one go, so its
        // usable height of 9000 - 675 is dropped with it.
        EXPECT_EQ(l.browser, LibraryDesign().browser);
    }
}
