// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Twips.h"

#include <cmath>

namespace vireon {

// Converts between layout twips and whole logical pixels, rounding to the nearest pixel.
int TwipsToPx(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

double PxToTwips(double px) { return px * kTwipsPerPixel; }

QRect TwipsRect(double left, double top, double width, double height) {
    const int x1 = TwipsToPx(left), y1 = TwipsToPx(top);
    // Left 10 and width 10 give edges 1 and 1, so width 0; a neighbour starting at 20 also begins
    // at 1.
    const int x2 = TwipsToPx(left + width), y2 = TwipsToPx(top + height);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

} // namespace vireon
