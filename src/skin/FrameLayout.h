// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineF>
#include <QRectF>
#include <array>

namespace vireon {

// The three skinned secondary windows.
enum class FrameKind { Playlist, Lyrics, Library };

// The eight frame pieces pieces(0..7), in twips of the window: corners, edges
// and, at the bottom right, the resize grip.
using FramePieces = std::array<QRectF, 8>;

// The frame pieces at their design sizes (placed at 0, 0).
FramePieces DesignFramePieces(FrameKind kind);

// Places pieces(0..7) for a W x H window, in that order. Each formula reads
// the pieces' sizes as they stand at that moment (skins(2) uses the width of
// pieces(1) just set); a piece whose width or height would be negative keeps
// its placement, and the rest still run.
void ApplyFrameRule(FramePieces &pieces, double W, double H);

// Everything the playlist window's layout places.
struct PlaylistLayout {
    FramePieces pieces;
    QRectF background;
    std::array<QRectF, 3> tabs;
    QRectF tabStrip; // the tab-bar strip right of the tabs
    QRectF playlist; // the list control
    QRectF menuBg;
    std::array<QRectF, 5> menuItems;
    QLineF borderTop, borderLeft, borderBottom, borderAboveMenu, borderRight;
};

// The rules' colour: RGB(144, 182, 208).
inline constexpr unsigned kBorderRgb = 0x90b6d0;

PlaylistLayout PlaylistDesign();
// Lays the playlist window out for W x H. Runs after every size change;
// nothing carries over between runs apart from the elements' own
// placements (so menuBg's width, computed from its left before it moves,
// differs between the first and later runs). A step whose width or height
// would be negative is skipped.
void LayoutPlaylist(PlaylistLayout &layout, double W, double H);

// The lyrics and library windows: the frame, the close button closeButton, the pin
// pinButton, and the content (lyrics: linesBox..3; library: the browser browser).
struct SideLayout {
    FramePieces pieces;
    QRectF background;
    QRectF closeButton, pinButton;
    std::array<QRectF, 3> texts; // linesBox, currentLineBox, editorBox
    QRectF browser;
};

SideLayout LyricsDesign();
SideLayout LibraryDesign();
// linesBox and editorBox get the frame's inner width and reach down to the
// bottom edge, all three texts the left edge's width as left; tops stay (the
// editor lies over the lines). The background fills the inside of the edges.
void LayoutLyrics(SideLayout &layout, double W, double H);
// The browser fills the frame; its right margin is the bottom-left corner's
// width, as the artwork was drawn for.
void LayoutLibrary(SideLayout &layout, double W, double H);

// The sizes the windows open with; the library window cannot be resized.
QSizeF DesignWindowSize(FrameKind kind);

} // namespace vireon
