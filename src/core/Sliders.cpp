// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Sliders.h"

#include <algorithm>
#include <cmath>

namespace vireon {

namespace {
// Both knobs follow the pointer only while inside [low, high] with the left
// button held; from snapFrom on a knob jumps to high.
double Drag(double left, int grabX, double x, bool leftHeld, double low, double high, double snapFrom) {
    if (!leftHeld || left < low || left > high)
        return left;
    left = left - grabX + x;
    if (left <= low)
        left = low;
    if (left >= snapFrom)
        left = high;
    return left;
}
} // namespace

namespace seek {

double DragKnob(double left, int grabX, double x, bool leftHeld) {
    return Drag(left, grabX, x, leftHeld, kLeft, kRight, kRight);
}

double FillWidth(double knobLeft) { return knobLeft + 20 - kFillLeft; }

double PositionFor(double knobLeft, double length) {
    if (!(length > 0))
        return 0;
    const double position = knobLeft * (length / kSpan) - length / kSpan * kLeft;
    // The right bound lies past the track's end (3720/3600 of it): clamp.
    return std::clamp(position, 0.0, length);
}

double KnobFor(double position, double length) { return kSpan / length * position + kLeft; }

} // namespace seek

namespace volume {

double DragKnob(double left, int grabX, double x, bool leftHeld) {
    return Drag(left, grabX, x, leftHeld, kLeft, kRight, kSnapFrom);
}

double FillWidth(double knobLeft) { return knobLeft + 10 - kLeft; }

int VolumeFor(double knobLeft) { return static_cast<int>(std::floor((knobLeft - kLeft) * 0.125)); }

} // namespace volume

} // namespace vireon
