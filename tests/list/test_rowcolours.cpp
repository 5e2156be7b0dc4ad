// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/RowColours.h"

#include <gtest/gtest.h>

namespace vireon {
namespace {

// Checks ApplyRowColours, which changes two colours passed by reference according to state,
// selection, row and column. State 1 keeps its green text when selected, and state 2 ignores the
// selection. The separator colour replaces any other background but leaves the text colour alone.
struct ColourCase {
    const char *name;
    int state;
    bool selected;
    int row;
    // In the table the odd columns 1, 3 and 5 are separators and the even ones are ordinary cells.
    int column;
    quint32 back;
    quint32 fore;
};

constexpr quint32 DefaultBack = 0x123456;
constexpr quint32 DefaultFore = 0x654321;

TEST(RowColours, FollowTheStateTheSelectionAndTheColumn) {
    const ColourCase cases[] = {
        {"playing", 1, false, 0, 2, Bgr(235, 242, 254), Bgr(85, 175, 18)},
        {"playing, selected: green stays", 1, true, 3, 2, Bgr(38, 100, 199), Bgr(85, 175, 18)},
        {"failed keeps the default background", 2, false, 1, 4, DefaultBack, Bgr(255, 0, 0)},
        {"failed, selected: no selection colours", 2, true, 1, 4, DefaultBack, Bgr(255, 0, 0)},
        {"even row", 0, false, 0, 2, Bgr(255, 255, 255), Bgr(76, 97, 143)},
        {"odd row", 0, false, 1, 2, Bgr(241, 249, 252), Bgr(76, 97, 143)},
        {"selected", 0, true, 1, 0, Bgr(38, 100, 199), Bgr(255, 255, 255)},
        {"unknown state is ordinary", 7, false, 2, 6, Bgr(255, 255, 255), Bgr(76, 97, 143)},
        {"separator, ordinary", 0, true, 0, 1, Bgr(186, 214, 229), Bgr(255, 255, 255)},
        {"separator, playing", 1, false, 0, 3, Bgr(186, 214, 229), Bgr(85, 175, 18)},
        {"separator, failed", 2, false, 0, 5, Bgr(186, 214, 229), Bgr(255, 0, 0)},
    };
    for (const ColourCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, since a failed row must leave the background as it came in.
        quint32 back = DefaultBack, fore = DefaultFore;
        ApplyRowColours(c.state, c.selected, c.row, c.column, back, fore);
        EXPECT_EQ(back, c.back);
        EXPECT_EQ(fore, c.fore);
    }
    EXPECT_EQ(Bgr(0x11, 0x22, 0x33), 0x332211u); // red in the low byte
}

} // namespace
} // namespace vireon
