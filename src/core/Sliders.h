// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vireon {

// The seek and volume sliders of the main window, in twips of the window.
namespace seek {
constexpr double kLeft = 240, kRight = 3960; // knob left while dragging
constexpr double kSpan = 3600;               // a whole track spans 240..3840
constexpr double kFillLeft = 270;
constexpr double kStoppedFill = 20; // the monitor's stopped state
constexpr double kResetFill = 135;  // the stop button

// A drag step: the knob follows the pointer only while inside its range and
// the left button is held; a knob pushed past a bound sits exactly on it.
double DragKnob(double left, int grabX, double x, bool leftHeld);
double FillWidth(double knobLeft);                  // while dragging
double PositionFor(double knobLeft, double length); // clamped to 0..length
double KnobFor(double position, double length);     // the monitor's placement
} // namespace seek

namespace volume {
constexpr double kLeft = 2360, kRight = 3690, kSnapFrom = 3650;
constexpr double kFillLeft = 2385;

double DragKnob(double left, int grabX, double x, bool leftHeld);
double FillWidth(double knobLeft);
int VolumeFor(double knobLeft); // 0 at 2360, 100 at 3160, 166 at 3690
} // namespace volume

} // namespace vireon
