// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SharedState.h"
#include "skin/Docking.h"

#include <QPointF>
#include <QRectF>
#include <array>

class QWidget;

namespace vireon {

class PictureElement;

// Where the docking geometry meets widgets: windows' places in twips.
QRectF TwipsGeometry(const QWidget &window);
void MoveToTwips(QWidget &window, QPointF topLeft);

// Makes image a drag surface of window: a press with only the left button
// sets the shared anchor, and a move with only the left button moves the
// window so that the press point stays under the pointer. Connected before
// any other move handler, the drag runs first.
void ConnectWindowDrag(PictureElement &image, QWidget &window, SharedState &state);

// Docked windows follow the main window: playlist, lyrics, library, in that
// order, hidden ones too. windows by Docking; null entries are skipped.
void FollowMainWindow(const SharedState &state, const QWidget &main, const std::array<QWidget *, 3> &windows);

} // namespace vireon
