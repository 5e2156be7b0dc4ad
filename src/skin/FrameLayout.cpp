// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/FrameLayout.h"

namespace vireon {

namespace {

// A move that sets left, top, width and height together; refused (and so
// skipped) when the size would be negative.
void Move(QRectF &r, double left, double top, double width, double height) {
    // The refusal is all or nothing: r keeps its old position as well as its size. A size of
    // exactly zero is accepted.
    if (width < 0 || height < 0)
        return;
    r = QRectF(left, top, width, height);
}

QRectF Sized(double width, double height) { return QRectF(0, 0, width, height); }

// pieces(2).Left + 350 and + 100: the right part of the title bar.
void PlaceTitleButtons(SideLayout &l) {
    // Must run after ApplyFrameRule, since it reads where piece 2 has just landed. For a lyrics
    // window 4020 wide that left is 810 + 2610 = 3420, so the close button goes to 3770 and the
    // pin to 3520; tops and sizes stay.
    l.closeButton.moveLeft(l.pieces[2].left() + 350);
    l.pinButton.moveLeft(l.pieces[2].left() + 100);
}

SideLayout SideDesign(FrameKind kind) {
    SideLayout l;
    l.pieces = DesignFramePieces(kind);
    l.background = QRectF(120, 360, 255, 255);
    l.closeButton = QRectF(0, 120, 165, 165);
    l.pinButton = QRectF(0, 120, 165, 165);
    return l;
}

} // namespace

FramePieces DesignFramePieces(FrameKind kind) {
    if (kind == FrameKind::Playlist)
        return {Sized(90, 120),  Sized(15, 75),   Sized(105, 120), Sized(135, 120),
                Sized(135, 120), Sized(120, 225), Sized(75, 225),  Sized(240, 225)};
    return {Sized(810, 375), Sized(615, 375), Sized(600, 375),  Sized(105, 360),
            Sized(120, 120), Sized(105, 300), Sized(1875, 300), Sized(255, 300)};
}

void ApplyFrameRule(FramePieces &s, double W, double H) {
    // Both helpers read s live, so the order of the moves matters. With the playlist sizes and W =
    // 4500, piece 1 becomes 4500 - (90 + 105) = 4305 wide, and piece 2 then starts at 90 + 4305 =
    // 4395 and ends at 4500. Below W = 195 piece 1 keeps its old width and piece 2 is placed from
    // that.
    auto w = [&s](int i) { return s[i].width(); };
    auto h = [&s](int i) { return s[i].height(); };
    Move(s[0], 0, 0, w(0), h(0));
    Move(s[1], w(0), 0, W - (w(0) + w(2)), h(1));
    Move(s[2], w(0) + w(1), 0, w(2), h(2));
    Move(s[3], 0, h(0), w(3), H - (h(0) + h(5)));
    Move(s[4], W - w(4), h(0), w(4), H - (h(2) + h(7)));
    Move(s[5], 0, H - h(5), w(5), h(5));
    Move(s[6], w(5), H - h(6), W - (w(5) + w(7)), h(6));
    // The grip takes the bottom-left corner's height (both are equal as designed).
    Move(s[7], W - w(7), H - h(7), w(7), h(5));
}

PlaylistLayout PlaylistDesign() {
    PlaylistLayout l;
    l.pieces = DesignFramePieces(FrameKind::Playlist);
    const QSizeF size = DesignWindowSize(FrameKind::Playlist);
    l.background = QRectF(QPointF(0, 0), size);
    l.tabs = {QRectF(90, 120, 1455, 405), QRectF(1540, 120, 1470, 405), QRectF(3020, 120, 1470, 405)};
    l.tabStrip = QRectF(4485, 420, 15, 105);
    l.playlist = QRectF(120, 600, 4260, 4800);
    l.menuBg = QRectF(120, 5450, 4260, 345);
    const double lefts[] = {240, 1080, 1920, 2760, 3600};
    for (int i = 0; i < 5; ++i)
        l.menuItems[i] = QRectF(lefts[i], 5510, 645, 225);
    l.borderLeft = QLineF(90, 500, 90, 5820);
    l.borderBottom = QLineF(90, 5820, 4400, 5820);
    l.borderAboveMenu = QLineF(120, 5420, 4400, 5420);
    l.borderRight = QLineF(4400, 505, 4400, 5820);
    l.borderTop = QLineF(100, 580, 4400, 580);
    return l;
}

void LayoutPlaylist(PlaylistLayout &l, double W, double H) {
    ApplyFrameRule(l.pieces, W, H);
    l.borderTop = QLineF(100, 580, W - 100, 580);
    // At H = 7410 this gives 7410 - 90 - 1500 = 5820, the design value. The bottom, right and
    // above-menu rules, the list height and the menu bar's top all derive from this end point, so
    // it has to be set before them.
    l.borderLeft.setP2(QPointF(l.borderLeft.x2(), H - l.borderLeft.x1() - 1500));
    const double y2 = l.borderLeft.y2();
    l.borderBottom.setP1(QPointF(l.borderBottom.x1(), y2));
    l.borderBottom.setP2(QPointF(W - 100, l.borderBottom.y1()));
    l.borderAboveMenu.setP1(QPointF(l.borderAboveMenu.x1(), y2 - 400));
    l.borderAboveMenu.setP2(QPointF(W - 100, l.borderBottom.y1() - 400));
    l.borderRight = QLineF(l.borderBottom.x2(), l.borderRight.y1(), l.borderBottom.x2(), y2);
    // The strip starts where the third tab ends; only the grip changes its width.
    l.tabStrip.moveLeft(l.tabs[0].left() + l.tabs[0].width() + l.tabs[1].width() + l.tabs[2].width());
    Move(l.background, 0, 0, W, H);
    // The guards keep the list control from receiving a negative size.
    if (W - 2 * l.playlist.left() > 0 && l.borderBottom.x2() - 120 >= 0)
        l.playlist.setWidth(l.borderBottom.x2() - 120);
    // For H = 7410 the height is 4820, which from top 600 ends at 5420, exactly on the rule above
    // the menu. The second test is the stricter one: it needs H of at least 2590, the first only
    // more than 1216.
    if (H - 2 * (l.playlist.top() + 8) > 0 && y2 - 1000 >= 0)
        l.playlist.setHeight(y2 - 1000);
    // The width is worked out from the left edge before this move: at the design size 4400 - 120 =
    // 4280 on the first run, 4400 - 110 = 4290 afterwards.
    Move(l.menuBg, l.borderBottom.x1() + 20, l.borderAboveMenu.y1() + 30,
         l.borderBottom.x2() - l.menuBg.left(), l.menuBg.height());
    // Taken from the bar's actual top, so the items follow it even when the move above was
    // refused.
    for (QRectF &item : l.menuItems)
        item.moveTop(l.menuBg.top() + 60);
}

SideLayout LyricsDesign() {
    SideLayout l = SideDesign(FrameKind::Lyrics);
    const QSizeF size = DesignWindowSize(FrameKind::Lyrics);
    l.texts = {QRectF(105, 480, size.width() - 225, size.height() - 675),
               QRectF(105, 1800, size.width() - 225, 360),
               QRectF(105, 3000, size.width() - 225, size.height() - 675)};
    return l;
}

SideLayout LibraryDesign() {
    SideLayout l = SideDesign(FrameKind::Library);
    const QSizeF size = DesignWindowSize(FrameKind::Library);
    l.browser = QRectF(105, 375, size.width() - 210, size.height() - 675);
    return l;
}

void LayoutLyrics(SideLayout &l, double W, double H) {
    ApplyFrameRule(l.pieces, W, H);
    PlaceTitleButtons(l);
    const double w3 = l.pieces[3].width(), w4 = l.pieces[4].width();
    const double h1 = l.pieces[1].height(), h6 = l.pieces[6].height();
    // The background fills everything inside the edges, so the strip between
    // the title bar and linesBox is skinned too.
    if (W - (w4 + w3) >= 0 && H - (h6 + h1) >= 0)
        Move(l.background, w3, h1, W - (w4 + w3), H - (h6 + h1));
    for (QRectF &text : l.texts)
        text.moveLeft(w3);
    // Text 1 is left out: it gets a new left but keeps its own width and height. Heights run from
    // each text's current top: at H = 5400, text 0 with top 480 gets 5400 - 300 - 480 = 4620. The
    // two tests are separate, so a window that is too short can still update the widths.
    for (int i : {0, 2}) {
        if (W - (w4 + w3) >= 0)
            l.texts[i].setWidth(W - (w4 + w3));
        // Down to the bottom edge, not over it.
        if (H - h6 - l.texts[i].top() >= 0)
            l.texts[i].setHeight(H - h6 - l.texts[i].top());
    }
}

void LayoutLibrary(SideLayout &l, double W, double H) {
    ApplyFrameRule(l.pieces, W, H);
    PlaceTitleButtons(l);
    const double w3 = l.pieces[3].width(), w5 = l.pieces[5].width();
    const double h1 = l.pieces[1].height(), h6 = l.pieces[6].height();
    // At the design size this gives 9000 - 210 = 8790 by 7500 - 675 = 6825, the same values
    // LibraryDesign sets.
    Move(l.browser, w3, h1, W - (w5 + w3), H - (h6 + h1));
}

QSizeF DesignWindowSize(FrameKind kind) {
    switch (kind) {
    case FrameKind::Playlist:
        return {4500, 7410};
    case FrameKind::Lyrics:
        return {4020, 5400};
    case FrameKind::Library:
        break;
    }
    return {9000, 7500};
}

} // namespace vireon
