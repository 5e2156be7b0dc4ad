// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skin/ChromeFaces.h"
#include "skin/FrameLayout.h"

#include <QPixmap>
#include <QSize>

namespace vireon {

enum class Face;

namespace skin {

// The default artwork of the secondary windows, drawn at run time so it is
// crisp at any device pixel ratio. size is in logical pixels.

// The whole frame of a window, drawn once for its design size; its eight
// pieces pieces are cut from it.
QPixmap WholeFrame(FrameKind kind, qreal dpr);
// pieces(index) of a window: a slice of whole (WholeFrame of the same kind and
// ratio), so neighbouring pieces always meet. Stretched pieces are uniform
// along the axis they stretch on.
QPixmap FramePiece(const QPixmap &whole, FrameKind kind, int index, QSize size, qreal dpr);
// The window's background bg (stretched over the playlist window).
QPixmap FrameBackground(FrameKind kind, QSize size, qreal dpr);
// The close button closeButton's faces (T2 normal, T3 pressed, T4 hover).
QPixmap CloseFace(Face face, QSize size, qreal dpr);
// The pin picture pinButton.
QPixmap PinPicture(QSize size, qreal dpr);
// The playlist window's tabs ("播放列表", "分组列表", "热门播放").
QPixmap TabPicture(int index, TabFace face, QSize size, qreal dpr);
// The menu-bar items ("添加", "删除", "排序", "模式", "同步").
QPixmap MenuPicture(int index, MenuFace face, QSize size, qreal dpr);
QPixmap MenuBarBackground(QSize size, qreal dpr);
// The tab-bar strip tabStrip right of the tabs.
QPixmap TabStrip(QSize size, qreal dpr);

} // namespace skin
} // namespace vireon
