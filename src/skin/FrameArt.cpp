// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/FrameArt.h"

#include "core/Twips.h"
#include "skin/DefaultSkin.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vireon::skin {

namespace {

// Paints the frames, tabs, menu items and small controls of the playlist, lyrics and library
// windows. WholeFrame paints a complete window frame once at its design size, and FramePiece cuts
// one of eight pieces out of it, scaling the cut only if another size is asked for. Both derive
// their coordinates from the same design layout, so FramePiece needs a pixmap made by WholeFrame
// for the same kind and dpr. Since pieces may be stretched, the bands vary only across their short
// side. Captions are translated when painted and shrunk to the room they have.
const QColor kInk(52, 78, 122);        // captions
const QColor kRule(144, 182, 208);     // the playlist window's rules
const QColor kOutline(92, 128, 160);   // the window's outer edge
const QColor kBand(200, 223, 238);     // frame bands
const QColor kInterior(236, 245, 250); // behind the content
const QColor kAccentGreen(46, 178, 96);

// The pixmap is allocated in device pixels and then given its ratio, so painters draw in logical
// pixels. The fill is needed because a new QPixmap starts with undefined content.
QPixmap Canvas(QSize size, qreal dpr) {
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

// Sized in pixels and not in points, because the captions have to fit pieces that are laid out in
// pixels.
QFont CaptionFont(int pixelSize, bool bold) {
    QFont f = QGuiApplication::font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The caption font, made smaller (bold down to 10 px, then regular down to
// 8 px) until text fits width: a translated caption may be longer than the
// Chinese the pieces were drawn for, and past its piece it would be cut off
// or stretched with the piece beside it.
QFont FittedCaptionFont(int pixelSize, bool bold, const QString &text, qreal width) {
    QFont f = CaptionFont(pixelSize, bold);
    while (QFontMetricsF(f).horizontalAdvance(text) > width) {
        // Dropping bold starts again from the full size: a 12 px request tries bold 12, 11, 10,
        // then regular 12 down to 8. At 8 the loop gives up, so the text may still be wider than
        // width.
        if (f.bold() && f.pixelSize() <= 10)
            f = CaptionFont(pixelSize, false);
        else if (f.pixelSize() > 8)
            f.setPixelSize(f.pixelSize() - 1);
        else
            break;
    }
    return f;
}

// Thickness of the frame on each side in logical pixels. BandsOf fills it by position, so the
// order of the fields matters.
struct Bands {
    int left, top, right, bottom;
};

Bands BandsOf(FrameKind kind) {
    if (kind == FrameKind::Playlist)
        return {5, 5, 5, 15};
    // The lyrics and library windows need 25 px on top for the mark and the caption; the playlist
    // window shows neither there.
    return {7, 25, 8, 20};
}

QString CaptionOf(FrameKind kind) {
    switch (kind) {
    case FrameKind::Lyrics:
        return QCoreApplication::translate("vireon::FrameArt", "歌词");
    case FrameKind::Library:
        return QCoreApplication::translate("vireon::FrameArt", "乐库");
    case FrameKind::Playlist:
        break;
    }
    return QString();
}

// A horizontal bar with a vertical gradient, a light top line and a rule at
// the bottom (or top): uniform along x, so it stretches without change.
void Bar(QPainter &p, const QRectF &r, QColor top, QColor bottom, bool ruleAtBottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), QColor(255, 255, 255, 150));
    // With the rule at the top it is painted over the light line, so such a bar shows only the
    // rule.
    const qreal y = ruleAtBottom ? r.bottom() - 1 : r.top();
    p.fillRect(QRectF(r.left(), y, r.width(), 1), kRule);
}

// The whole frame of a window of size px, square-cornered (a secondary
// window has no transparency to round it against).
void PaintFrame(QPainter &p, FrameKind kind, QSize px) {
    const Bands b = BandsOf(kind);
    const QRectF all(0, 0, px.width(), px.height());
    // Side bands: a gradient across x only, so they stretch down unchanged.
    QLinearGradient left(0, 0, b.left, 0);
    // The lighter colour faces outwards on both sides, so the right band mirrors the left one.
    left.setColorAt(0, kBand.lighter(106));
    left.setColorAt(1, kBand.darker(104));
    p.fillRect(QRectF(0, 0, b.left, px.height()), left);
    QLinearGradient right(px.width() - b.right, 0, px.width(), 0);
    right.setColorAt(0, kBand.darker(104));
    right.setColorAt(1, kBand.lighter(106));
    p.fillRect(QRectF(px.width() - b.right, 0, b.right, px.height()), right);
    p.fillRect(all.adjusted(b.left, b.top, -b.right, -b.bottom), kInterior);

    // The top and bottom bars are painted after the side bands and across the full width, so the
    // corners belong to the bars.
    if (kind == FrameKind::Playlist) {
        Bar(p, QRectF(0, 0, px.width(), b.top), QColor(222, 238, 248), QColor(196, 220, 236), false);
    } else {
        Bar(p, QRectF(0, 0, px.width(), b.top), QColor(230, 242, 250), QColor(188, 215, 233), true);
        // The caption and the program's mark at the left of the title bar.
        const QPixmap mark = ProgramMark(int(14 * p.device()->devicePixelRatioF()));
        // The mark was made at 14 px times the device ratio, 28 at a ratio of 2, and so fills the
        // 14 px box without being enlarged. Under a 25 px band it starts at y 5.5.
        p.drawPixmap(QRectF(9, (b.top - 14) / 2.0, 14, 14), mark, mark.rect());
        const QString caption = CaptionOf(kind);
        // Within the top-left piece (54 px): the one beside it is stretched.
        p.setFont(FittedCaptionFont(12, true, caption, 26));
        p.setPen(kInk);
        // Text starting at x 27 and fitted to 26 px ends by 53, inside the 54 px piece. The box is
        // wider than the fit, so a caption that is too long even at 8 px is not cut off at 53.
        p.drawText(QRectF(27, 0, 40, b.top), Qt::AlignVCenter | Qt::AlignLeft, caption);
    }
    Bar(p, QRectF(0, px.height() - b.bottom, px.width(), b.bottom), QColor(214, 232, 244),
        QColor(186, 212, 230), false);
    // The inner rule around the content and the outer edge.
    p.setPen(QPen(kRule, 1));
    p.setBrush(Qt::NoBrush);
    // The half pixels centre the 1 px pen on whole pixels: with a left band of 7 the line lies at
    // 6.5 and fills column 6, the band's last one.
    p.drawRect(all.adjusted(b.left - 0.5, b.top - 0.5, -b.right + 0.5, -b.bottom + 0.5));
    p.setPen(QPen(kOutline, 1));
    // Drawn last, so that the outer edge stays unbroken over the bands and bars.
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
}

// The grip's dots, bottom right.
void PaintGrip(QPainter &p, QSize px) {
    p.setPen(Qt::NoPen);
    // Row 0 has one dot, row 2 has three, all counted from the right edge at a 3 px pitch, which
    // makes a triangle of six dots in the corner.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col <= row; ++col) {
            const QPointF at(px.width() - 4 - 3 * col, px.height() - 4 - 3 * (2 - row));
            // The white square goes down first, half a pixel lower and further right, so that it
            // shows as a light edge beside the dark dot painted over it.
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawRect(QRectF(at + QPointF(0.5, 0.5), QSizeF(1.5, 1.5)));
            p.setBrush(kOutline);
            p.drawRect(QRectF(at, QSizeF(1.5, 1.5)));
        }
}

} // namespace

QPixmap WholeFrame(FrameKind kind, qreal dpr) {
    const QSizeF design = DesignWindowSize(kind);
    FramePieces pieces = DesignFramePieces(kind);
    ApplyFrameRule(pieces, design.width(), design.height());
    const QRect window = TwipsRect(0, 0, design.width(), design.height());
    // Piece 7 is the grip, read after ApplyFrameRule has put the pieces in place for the design
    // size.
    const QRect grip = TwipsRect(pieces[7].left(), pieces[7].top(), pieces[7].width(), pieces[7].height());
    QPixmap whole = Canvas(window.size(), dpr);
    QPainter p(&whole);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintFrame(p, kind, window.size());
    if (kind != FrameKind::Library) {
        // Moves the origin to the grip, because PaintGrip counts from its own top left corner. The
        // shift is not undone, so anything painted after it would be displaced too.
        p.translate(grip.topLeft());
        PaintGrip(p, grip.size());
    }
    return whole;
}

QPixmap FramePiece(const QPixmap &whole, FrameKind kind, int index, QSize size, qreal dpr) {
    // Each piece at its place in the frame laid out for the design size, at
    // its own design size.
    const QSizeF design = DesignWindowSize(kind);
    FramePieces pieces = DesignFramePieces(kind);
    ApplyFrameRule(pieces, design.width(), design.height());
    // An index outside 0 to 7 is clamped to the nearest piece instead of reading past the array.
    const QRectF &piece = pieces[std::clamp(index, 0, 7)];
    const QSizeF own = DesignFramePieces(kind)[std::clamp(index, 0, 7)].size();
    const QRect at = TwipsRect(piece.left(), piece.top(), own.width(), own.height());
    // copy() works in device pixels, so place and size are multiplied by dpr: a piece 54 px wide
    // is cut 81 wide at 1.5. The ratio is then set again on the cut.
    QPixmap cut = whole.copy(QRect(at.topLeft() * dpr, at.size() * dpr));
    cut.setDevicePixelRatio(dpr);
    // A piece wanted at its own size is returned untouched, which spares it the softening of a
    // smooth scale. An empty size also means the piece's own size.
    if (cut.deviceIndependentSize().toSize() == size || size.isEmpty())
        return cut;
    // The target is given in device pixels and may change the proportions; with the ratio set
    // afterwards the result measures size in logical pixels.
    QPixmap scaled = cut.scaled(size * dpr, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(dpr);
    return scaled;
}

// The kind makes no difference here: each window gets the same plain colour that PaintFrame puts
// behind the content, so frame and background meet without an edge.
QPixmap FrameBackground(FrameKind, QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    pm.fill(kInterior);
    return pm;
}

QPixmap CloseFace(Face face, QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(0, 0, size.width(), size.height());
    QColor ink = kInk;
    // Hover and Pressed put a red plate under the cross, which then has to be white to stand out;
    // Normal leaves the background transparent.
    if (face != Face::Normal) {
        p.setPen(Qt::NoPen);
        p.setBrush(face == Face::Hover ? QColor(226, 88, 76) : QColor(176, 52, 44));
        p.drawRoundedRect(r, 2.5, 2.5);
        ink = Qt::white;
    }
    // The shift comes after the plate is drawn, so only the cross moves down.
    if (face == Face::Pressed)
        r.translate(0, 1);
    // The cross keeps 30% of the width free on each side, but at least 3 px: 4.5 px on a 15 px
    // button, 3 px on an 8 px one.
    const qreal m = std::max<qreal>(3, r.width() * 0.3);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft() + QPointF(m, m), r.bottomRight() - QPointF(m, m));
    p.drawLine(r.topRight() + QPointF(-m, m), r.bottomLeft() + QPointF(m, -m));
    return pm;
}

QPixmap PinPicture(QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(size.width(), size.height());
    // Centres the square drawing area: in 24 x 16 the side is 16 and the pin moves 4 px to the
    // right.
    p.translate((size.width() - s) / 2, (size.height() - s) / 2);
    // A drawing pin seen from the side: head, collar and needle.
    p.setPen(Qt::NoPen);
    p.setBrush(kAccentGreen);
    p.drawRoundedRect(QRectF(s * 0.28, s * 0.05, s * 0.44, s * 0.34), 1.5, 1.5);
    p.setBrush(kInk);
    p.drawRect(QRectF(s * 0.14, s * 0.42, s * 0.72, s * 0.14));
    p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.5, s * 0.56), QPointF(s * 0.5, s * 0.95));
    return pm;
}

QPixmap TabPicture(int index, TabFace face, QSize size, qreal dpr) {
    // QT_TRANSLATE_NOOP only marks the strings for extraction; the lookup happens further down on
    // each call, so a change of language shows at the next painting. The context has to be the
    // same in both places.
    static const char *const captions[] = {QT_TRANSLATE_NOOP("vireon::FrameArt", "播放列表"),
                                           QT_TRANSLATE_NOOP("vireon::FrameArt", "分组列表"),
                                           QT_TRANSLATE_NOOP("vireon::FrameArt", "热门播放")};
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, size.width() - 1, size.height());
    QColor top(224, 237, 247), bottom(204, 224, 239);
    if (face == TabFace::Hover) {
        top = QColor(242, 249, 253);
        bottom = QColor(220, 236, 247);
    } else if (face == TabFace::Selected) {
        top = QColor(255, 255, 255);
        bottom = kInterior;
    }
    // The path stays open along the bottom: the brush still fills the shape, but the pen draws no
    // line there, so the tab's lower edge is left to the rule below.
    QPainterPath shape;
    shape.moveTo(r.bottomLeft());
    shape.lineTo(r.left(), r.top() + 3);
    shape.quadTo(r.topLeft(), r.topLeft() + QPointF(3, 0));
    shape.lineTo(r.right() - 3, r.top());
    shape.quadTo(r.topRight(), r.topRight() + QPointF(0, 3));
    shape.lineTo(r.bottomRight());
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(kRule, 1));
    p.drawPath(shape);
    if (face != TabFace::Selected) // a selected tab opens onto the list
        p.fillRect(QRectF(0, size.height() - 1, size.width(), 1), kRule);
    // Hover and Selected share the green cap; the fill and the weight of the caption tell them
    // apart.
    if (face != TabFace::Normal) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccentGreen);
        p.drawRoundedRect(QRectF(1.5, 0.5, size.width() - 3, 2.5), 1.2, 1.2);
    }
    const QString caption =
        QCoreApplication::translate("vireon::FrameArt", captions[std::clamp(index, 0, 2)]);
    // The bold face of a selected tab is wider, so the fit is made per face, and a long caption
    // may change size when its tab is selected. 4 px of the width stay free.
    p.setFont(FittedCaptionFont(12, face == TabFace::Selected, caption, size.width() - 4));
    p.setPen(face == TabFace::Normal ? QColor(86, 108, 146) : kInk);
    p.drawText(QRectF(0, 2, size.width(), size.height() - 2), Qt::AlignCenter, caption);
    return pm;
}

QPixmap MenuPicture(int index, MenuFace face, QSize size, qreal dpr) {
    static const char *const captions[] = {
        QT_TRANSLATE_NOOP("vireon::FrameArt", "添加"), QT_TRANSLATE_NOOP("vireon::FrameArt", "删除"),
        QT_TRANSLATE_NOOP("vireon::FrameArt", "排序"), QT_TRANSLATE_NOOP("vireon::FrameArt", "模式"),
        QT_TRANSLATE_NOOP("vireon::FrameArt", "同步")};
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    // A Normal item paints no plate, so whatever lies behind it shows through.
    if (face == MenuFace::Hover) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(208, 230, 246));
        p.setBrush(g);
        p.setPen(QPen(kRule, 1));
        p.drawRoundedRect(r, 3, 3);
    }
    // A small down-pointing mark: each item opens a menu.
    p.setPen(Qt::NoPen);
    p.setBrush(face == MenuFace::Hover ? kAccentGreen : kRule);
    // The mark spans 9.5 to 4.5 px from the right edge and the caption's box ends 10 px from it,
    // so they do not touch: at width 60 the text ends by 50 and the mark starts at 50.5.
    const qreal cx = size.width() - 7, cy = size.height() / 2.0 + 1;
    QPainterPath arrow;
    arrow.moveTo(cx - 2.5, cy - 1.5);
    arrow.lineTo(cx + 2.5, cy - 1.5);
    arrow.lineTo(cx, cy + 1.5);
    arrow.closeSubpath();
    p.drawPath(arrow);
    // An index past the last caption is clamped to it, and a negative one to the first.
    const QString caption =
        QCoreApplication::translate("vireon::FrameArt", captions[std::clamp(index, 0, 4)]);
    p.setFont(FittedCaptionFont(12, false, caption, size.width() - 12));
    p.setPen(kInk);
    p.drawText(QRectF(2, 0, size.width() - 12, size.height()), Qt::AlignCenter, caption);
    return pm;
}

QPixmap MenuBarBackground(QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    Bar(p, QRectF(0, 0, size.width(), size.height()), QColor(244, 250, 253), QColor(216, 233, 245), true);
    return pm;
}

QPixmap TabStrip(QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    // Everything above this line stays transparent. It has the colour and height of the rule under
    // the unselected tabs, so next to them it reads as one line, broken only at the selected tab.
    p.fillRect(QRectF(0, size.height() - 1, size.width(), 1), kRule);
    return pm;
}

} // namespace vireon::skin
