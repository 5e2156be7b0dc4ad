// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/RowColours.h"

namespace vireon {

namespace {

// Red comes first in the call but ends in the low byte: this one is 0x12AF55.
constexpr quint32 PlayingText = Bgr(85, 175, 18);
constexpr quint32 PlayingBack = Bgr(235, 242, 254);
constexpr quint32 SelectedBack = Bgr(38, 100, 199);
constexpr quint32 SelectedText = Bgr(255, 255, 255);
constexpr quint32 FailedText = Bgr(255, 0, 0);
constexpr quint32 NormalText = Bgr(76, 97, 143);
constexpr quint32 EvenBack = Bgr(255, 255, 255);
constexpr quint32 OddBack = Bgr(241, 249, 252);
constexpr quint32 SeparatorBack = Bgr(186, 214, 229);

} // namespace

void ApplyRowColours(int state, bool selected, int row, int column, quint32 &back, quint32 &fore) {
    switch (state) {
    case 1:
        fore = PlayingText;
        // A selected playing row keeps its green text; only the background shows the selection.
        back = selected ? SelectedBack : PlayingBack;
        break;
    case 2:
        // back is left as the caller passed it, so it must hold a valid default on entry.
        fore = FailedText;
        break;
    default:
        fore = selected ? SelectedText : NormalText;
        back = selected ? SelectedBack : (row % 2 == 0 ? EvenBack : OddBack);
        break;
    }
    // Comes last so that it overrides the background chosen for any state or selection; fore
    // stays.
    if (column == 1 || column == 3 || column == 5)
        back = SeparatorBack;
}

} // namespace vireon
