// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SharedState.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <Qt>
#include <optional>
#include <vector>

namespace vireon {

inline constexpr double kSnapDistance = 300;   // strict, on each axis
inline constexpr double kGripThreshold = 2880; // a dimension at or below it...
inline constexpr double kGripReset = 3000;     // ...is set back to this
inline constexpr double kStripThreshold = 20;
inline constexpr double kStripFallback = 23;

// Presses and moves count as the left button only when it alone is down.
inline bool LeftOnly(Qt::MouseButtons buttons) { return buttons == Qt::LeftButton; }

// A press on a drag surface (the main window's background, a frame piece of
// the lyrics or library window): the anchor, pos in twips inside the image.
void DragStart(SharedState &state, Qt::MouseButtons buttons, QPointF pos);

// Where a window dragged by an image goes: Top + Y - DragY, then
// Left + X - DragX, with pos the pointer inside the image (twips).
QPointF DragMove(QPointF windowTopLeft, QPointF pos, const SharedState &state);

// The same, from the pointer's global position: the image moves with its
// window, so the press point stays under the pointer. imageOrigin is the
// image's place in its window. Independent of the window's last reported
// position, which lags behind the pointer while the window manager moves it.
QPointF DragTo(QPointF pointerGlobal, QPointF imageOrigin, const SharedState &state);

// M: the main window's geometry (twips).
QPointF SnapPlacement(Docking which, const QRectF &M);
QPointF FollowPlacement(Docking which, const QRectF &M);

// A window at topLeft is in the docking zone when its Top is less than 300
// from M.Top and its Left less than 300 from M's right edge (sums in single
// precision, as they always were).
bool InDockingZone(const QRectF &M, QPointF topLeft);

// A release on a frame piece of the lyrics or library window, with any
// button: in the zone the window snaps and docks, otherwise it stays and
// undocks. Returns where the window goes.
QPointF SnapOnRelease(SharedState &state, Docking which, const QRectF &M, QPointF topLeft);

struct FollowMove {
    Docking which;
    QPointF topLeft;
};
// The docked windows' places after a move over the main window's
// background, playlist first, hidden windows included.
std::vector<FollowMove> FollowMain(const SharedState &state, const QRectF &M);

struct GripResult {
    QSizeF size;
    bool widthGrew = false; // the playlist window's strip follows
};
// A move on the grip with the left button; pos is the pointer inside the
// grip. A dimension above 2880 grows by pos, otherwise it is set back to
// 3000; a dimension that would become negative is kept.
GripResult GripResize(QSizeF size, QPointF pos);

// The tab-bar strip after the width grew: it reaches the window's right
// edge (never further: what lies beyond is never seen); a strip not yet
// wider than 20 gets 23. Empty when the width would be negative.
std::optional<double> StripWidth(double l1Left, double l1Width, double W);

} // namespace vireon
