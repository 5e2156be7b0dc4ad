// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSize>

namespace vireon {

// The built-in artwork of the main window, drawn at run time so it is crisp
// at any device pixel ratio. A skin folder may override it later.
enum class Face { Normal, Pressed, Hover };

namespace skin {

// Buttons of the main window by their index (3 is the pause face of the play
// button). size is in logical pixels.
QPixmap ButtonFace(int index, Face face, QSize size, qreal dpr);
// The playlist toggle: hideSet is the face shown while the playlist is visible.
QPixmap ListButtonFace(bool hideSet, Face face, QSize size, qreal dpr);
QPixmap KnobFace(Face face, QSize size, qreal dpr);
QPixmap FillBar(bool volume, qreal dpr);
QPixmap FillBar(bool volume, QSize size, qreal dpr);
QPixmap MainBackground(QSize size, qreal dpr);
QPixmap AboutIcon(QSize size, qreal dpr);
QPixmap OrderSwitchFace(bool random, QSize size, qreal dpr);
// The window and tray icon.
QPixmap ProgramMark(int px);

} // namespace skin
} // namespace vireon
