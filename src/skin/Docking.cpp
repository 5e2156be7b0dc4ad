// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/Docking.h"

#include <algorithm>
#include <cmath>

namespace vireon {

// Works out where windows go while they are dragged, snapped, made to follow or resized, and
// returns the results without moving any window itself. DragStart stores the anchor in
// SharedState, and DragMove and DragTo subtract it, so a press has to come before the moves.
// SnapOnRelease writes the docked flags that FollowMain reads when the main window moves.
void DragStart(SharedState &state, Qt::MouseButtons buttons, QPointF pos) {
    if (!LeftOnly(buttons))
        return;
    state.DragX = static_cast<float>(pos.x());
    // To the nearest whole twip, halves to the even neighbour, as 16-bit conversions always did.
    state.DragY =
        static_cast<int16_t>(std::clamp(std::nearbyint(pos.y()), double(INT16_MIN), double(INT16_MAX)));
}

// With the window's left at 1000, a press at 100 and the pointer now at 150 inside the image, the
// new left is 1050.
QPointF DragMove(QPointF windowTopLeft, QPointF pos, const SharedState &state) {
    const double top = windowTopLeft.y() + pos.y() - state.DragY;
    const double left = windowTopLeft.x() + pos.x() - state.DragX;
    return {left, top};
}

QPointF DragTo(QPointF pointerGlobal, QPointF imageOrigin, const SharedState &state) {
    // pos = pointer - (window + imageOrigin), so window + pos - anchor reduces to this.
    return DragMove(QPointF(0, 0), pointerGlobal - imageOrigin, state);
}

QPointF SnapPlacement(Docking which, const QRectF &M) {
    if (which == Docking::Playlist)
        return {M.left(), M.top() + M.height()};
    return {M.left() + M.width(), M.top() + 20};
}

QPointF FollowPlacement(Docking which, const QRectF &M) {
    switch (which) {
    case Docking::Playlist:
        return {M.left(), M.top() + M.height()};
    case Docking::Lyrics:
        return {M.left() + M.width() + 1, M.top() + 20};
    case Docking::Library:
        break;
    }
    return {M.left() + M.width() + 1, M.top()};
}

bool InDockingZone(const QRectF &M, QPointF topLeft) {
    const float mTop = static_cast<float>(M.top()), mLeft = static_cast<float>(M.left());
    const float mWidth = static_cast<float>(M.width()), d = static_cast<float>(kSnapDistance);
    const float T = static_cast<float>(topLeft.y()), L = static_cast<float>(topLeft.x());
    const float right = mLeft + mWidth;
    // The limits themselves are outside: with M's top at 1000, a window top of 701 or 1299 can
    // dock, but 700 or 1300 cannot.
    return mTop + d > T && mTop - d < T && right - d < L && right + d > L;
}

QPointF SnapOnRelease(SharedState &state, Docking which, const QRectF &M, QPointF topLeft) {
    const bool in = InDockingZone(M, topLeft);
    state.docked(which) = in;
    return in ? SnapPlacement(which, M) : topLeft;
}

std::vector<FollowMove> FollowMain(const SharedState &state, const QRectF &M) {
    std::vector<FollowMove> moves;
    for (Docking w : {Docking::Playlist, Docking::Lyrics, Docking::Library})
        if (state.Docked[static_cast<int>(w)])
            moves.push_back({w, FollowPlacement(w, M)});
    return moves;
}

GripResult GripResize(QSizeF size, QPointF pos) {
    GripResult r{size};
    if (size.height() > kGripThreshold) {
        // The old size picks the branch, so one move may pass below the threshold: 2900 with pos.y
        // -100 gives 2800, and the next move resets that to 3000.
        if (size.height() + pos.y() >= 0)
            r.size.setHeight(size.height() + pos.y());
    } else {
        r.size.setHeight(kGripReset);
    }
    if (size.width() > kGripThreshold) {
        if (size.width() + pos.x() >= 0)
            r.size.setWidth(size.width() + pos.x());
        // Set whenever the old width was above the threshold, even if pos.x shrank it or the new
        // value was refused.
        r.widthGrew = true;
    } else {
        r.size.setWidth(kGripReset);
    }
    return r;
}

std::optional<double> StripWidth(double l1Left, double l1Width, double W) {
    if (l1Width <= kStripThreshold)
        return kStripFallback;
    // Adding the old width on every move would only grow the part past the edge.
    const double width = W - l1Left;
    // A strip that starts past the window's right edge has no valid width; one that starts exactly
    // on it gets 0.
    if (width < 0)
        return std::nullopt;
    return width;
}

} // namespace vireon
