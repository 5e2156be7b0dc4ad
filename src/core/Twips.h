// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace vireon {

// Geometry is kept in twips, the unit of the layout (15 twips = 1 logical
// pixel), and converted once where it reaches a widget.
constexpr double kTwipsPerPixel = 15.0;

int TwipsToPx(double twips);
double PxToTwips(double px);

// Rounds edges, not sizes, so neighbouring pieces never leave a gap.
QRect TwipsRect(double left, double top, double width, double height);

} // namespace vireon
