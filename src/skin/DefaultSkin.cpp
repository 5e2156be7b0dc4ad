// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/DefaultSkin.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vireon::skin {

namespace {

// Paints the main window's buttons, knob, bars and background with QPainter, and hands each back
// as a new pixmap with no state kept between calls. Most painters start from Canvas, which
// allocates size times dpr device pixels and then sets the ratio, so the drawing code can work in
// logical pixels. A round button is built in layers: Plate first, then the symbol on top, moved
// down one pixel when pressed. ProgramMark stands apart, since it takes device pixels and leaves
// the ratio at 1, so callers multiply by the ratio themselves.
QPixmap Canvas(QSize size, qreal dpr) {
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

const QColor kSymbol(214, 236, 255);
const QColor kAccent(64, 224, 190);

// A round glassy plate behind the transport symbols.
void Plate(QPainter &p, const QRectF &r, Face face) {
    QColor top(70, 86, 112), bottom(24, 30, 44);
    if (face == Face::Hover) {
        top = top.lighter(135);
        bottom = bottom.lighter(150);
        // The glow has to go down before the plate, which covers all but a 1.5 px rim of it. On a
        // 30 px button that rim starts at 0.9 of the radius, where the alpha has fallen from 90 to
        // about 30.
        QRadialGradient glow(r.center(), r.width() / 2);
        glow.setColorAt(0.7, QColor(120, 220, 255, 90));
        glow.setColorAt(1.0, QColor(120, 220, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(r);
    } else if (face == Face::Pressed) {
        // Swapping the gradient ends puts the dark colour on top, which makes the plate look sunk.
        // The darker() that follows therefore acts on the former bottom colour.
        std::swap(top, bottom);
        top = top.darker(120);
    }
    const QRectF inner = r.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient g(inner.topLeft(), inner.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 14, 22), 1));
    p.drawEllipse(inner);
    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
    // highlight runs from 30 to 150 degrees, over the top of the plate.
    p.drawArc(inner.adjusted(1, 1, -1, -1), 30 * 16, 120 * 16);
}

QPainterPath Triangle(QPointF a, QPointF b, QPointF c) {
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

// The symbol of each button, drawn into r (already shifted for pressed).
void Symbol(QPainter &p, int index, const QRectF &r) {
    const qreal w = r.width(), h = r.height(), cx = r.center().x(), cy = r.center().y();
    // All symbol coordinates are fractions of the shorter side measured from the centre, so
    // symbols keep their proportions on a button that is not square. With s = 20 the play triangle
    // reaches 3.2 px left, 5.2 px right and 4.8 px up and down.
    const qreal s = std::min(w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(kSymbol);
    switch (index) {
    case 2: // play
        p.drawPath(
            Triangle({cx - s * 0.16, cy - s * 0.24}, {cx - s * 0.16, cy + s * 0.24}, {cx + s * 0.26, cy}));
        break;
    case 3: // pause
        p.drawRoundedRect(QRectF(cx - s * 0.2, cy - s * 0.22, s * 0.14, s * 0.44), 1, 1);
        p.drawRoundedRect(QRectF(cx + s * 0.06, cy - s * 0.22, s * 0.14, s * 0.44), 1, 1);
        break;
    case 4: // stop
        p.drawRoundedRect(QRectF(cx - s * 0.18, cy - s * 0.18, s * 0.36, s * 0.36), 1.5, 1.5);
        break;
    case 1: // previous
        p.drawRect(QRectF(cx - s * 0.24, cy - s * 0.2, s * 0.08, s * 0.4));
        p.drawPath(
            Triangle({cx + s * 0.22, cy - s * 0.2}, {cx + s * 0.22, cy + s * 0.2}, {cx - s * 0.14, cy}));
        break;
    case 5: // next
        p.drawRect(QRectF(cx + s * 0.16, cy - s * 0.2, s * 0.08, s * 0.4));
        p.drawPath(
            Triangle({cx - s * 0.22, cy - s * 0.2}, {cx - s * 0.22, cy + s * 0.2}, {cx + s * 0.14, cy}));
        break;
    case 0: { // mute: a speaker
        QPainterPath sp;
        sp.moveTo(cx - s * 0.26, cy - s * 0.1);
        sp.lineTo(cx - s * 0.12, cy - s * 0.1);
        sp.lineTo(cx + s * 0.06, cy - s * 0.26);
        sp.lineTo(cx + s * 0.06, cy + s * 0.26);
        sp.lineTo(cx - s * 0.12, cy + s * 0.1);
        sp.lineTo(cx - s * 0.26, cy + s * 0.1);
        sp.closeSubpath();
        p.drawPath(sp);
        // The sound wave needs a pen and no brush, the reverse of the speaker body, so both are
        // switched after the body is filled. The arc spans -50 to 50 degrees and so opens to the
        // right; the pen never gets thinner than 1 px, which keeps it visible on small buttons.
        p.setPen(QPen(kSymbol, std::max(1.0, s * 0.06), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(cx - s * 0.1, cy - s * 0.22, s * 0.36, s * 0.44), -50 * 16, 100 * 16);
        break;
    }
    case 6: // add
        p.drawRect(QRectF(cx - s * 0.3, cy - s * 0.07, s * 0.6, s * 0.14));
        p.drawRect(QRectF(cx - s * 0.07, cy - s * 0.3, s * 0.14, s * 0.6));
        break;
    case 8: // close
        p.setPen(QPen(kSymbol, std::max(1.2, s * 0.14), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - s * 0.22, cy - s * 0.22), QPointF(cx + s * 0.22, cy + s * 0.22));
        p.drawLine(QPointF(cx + s * 0.22, cy - s * 0.22), QPointF(cx - s * 0.22, cy + s * 0.22));
        break;
    case 10: // minimise
        p.drawRect(QRectF(cx - s * 0.26, cy + s * 0.08, s * 0.52, s * 0.14));
        break;
    case 9: { // search: a magnifier
        // Dark ink instead of kSymbol, because ButtonFace puts a light fill under index 9.
        p.setPen(QPen(QColor(60, 90, 130), std::max(1.2, s * 0.12), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(cx - s * 0.3, cy - s * 0.3, s * 0.42, s * 0.42));
        p.drawLine(QPointF(cx + s * 0.06, cy + s * 0.06), QPointF(cx + s * 0.28, cy + s * 0.28));
        break;
    }
    case 11: // a small dot in the title row
        p.drawEllipse(QRectF(cx - s * 0.16, cy - s * 0.16, s * 0.32, s * 0.32));
        break;
    // An index without a case, such as 7, adds no symbol, so ButtonFace returns the bare plate.
    default:
        break;
    }
}

} // namespace

QPixmap ButtonFace(int index, Face face, QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    if (index == 9) { // the search button sits at the end of the light search box
        QColor fill(191, 221, 245);
        if (face == Face::Hover)
            fill = fill.lighter(108);
        if (face == Face::Pressed)
            fill = fill.darker(110);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(r.adjusted(0, 0, 0, 0), 4, 4);
    } else {
        // The plate is a circle in the largest centred square: a 40 x 30 button gets a 30 px plate
        // starting at x = 5.
        const qreal d = std::min(r.width(), r.height());
        Plate(p, QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d), face);
    }
    // Only the symbol moves when pressed; the plate stays where it is, so the button's outline
    // does not jump.
    Symbol(p, index, face == Face::Pressed ? r.translated(0, 1) : r);
    return pm;
}

QPixmap ListButtonFace(bool hideSet, Face face, QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    const qreal d = std::min(r.width(), r.height());
    Plate(p, QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d), face);
    const QRectF s = face == Face::Pressed ? r.translated(0, 1) : r;
    p.setPen(Qt::NoPen);
    // The colour is the only difference between the two states; the three bars have the same shape
    // in both.
    p.setBrush(hideSet ? kAccent : kSymbol);
    // With d = 20 the bars are 8.8 px wide and 1.6 px high, and start 4 px above the centre, 1 px
    // above it and 2 px below it.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(
            QRectF(s.center().x() - d * 0.22, s.center().y() - d * 0.2 + i * d * 0.15, d * 0.44, d * 0.08), 1,
            1);
    return pm;
}

QPixmap KnobFace(Face face, QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor top(236, 246, 255), bottom(150, 176, 205);
    if (face == Face::Hover) {
        top = QColor(255, 255, 255);
        bottom = bottom.lighter(115);
    } else if (face == Face::Pressed) {
        top = top.darker(115);
        bottom = bottom.darker(115);
    }
    // The half-pixel inset keeps the 0.8 px outline, which is centred on the rectangle's edge,
    // from being cut off at the pixmap's border.
    const QRectF r = QRectF(0, 0, size.width(), size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(QColor(20, 30, 45), 0.8));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    return pm;
}

QPixmap FillBar(bool volume, qreal dpr) { return FillBar(volume, QSize(8, 3), dpr); }

// The gradient runs down only, so every column is the same and the bar can be stretched or
// repeated sideways without a seam.
QPixmap FillBar(bool volume, QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    const QColor c = volume ? QColor(90, 210, 230) : kAccent;
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c.darker(120));
    p.fillRect(QRectF(0, 0, size.width(), size.height()), g);
    return pm;
}

QPixmap MainBackground(QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(46, 58, 78));
    g.setColorAt(1, QColor(12, 15, 22));
    p.setPen(QPen(QColor(6, 8, 12), 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, 45), 1));
    // The highlight stops 6 px short of each side, which keeps it clear of the 5 px rounded
    // corners.
    p.drawLine(QPointF(6, 1.5), QPointF(r.width() - 6, 1.5));
    // The recessed display behind the time and status line (rows 800..1100 twips).
    const QRectF display(8, 800 / 15.0 - 2, r.width() - 16, 300 / 15.0 + 4);
    // At 15 twips to the pixel the rows cover y 53.3 to 73.3, and the panel adds 2 px above and
    // below: 51.3 to 75.3.
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(QColor(6, 14, 20, 210));
    p.drawRoundedRect(display, 3, 3);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.drawLine(display.bottomLeft() + QPointF(3, 0.5), display.bottomRight() + QPointF(-3, 0.5));
    // Grooves of the seek (270..3870 at 1245) and volume (2385..3000 at 1635) bars.
    auto groove = [&](qreal l, qreal t, qreal w) {
        // Position and width come in twips, while the height is fixed at 4 px. The first call
        // below, groove(270, 1245, 3600), gives x 18, y 82.5 and width 240.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 170));
        p.drawRoundedRect(QRectF(l / 15.0, t / 15.0 - 0.5, w / 15.0, 4), 1.5, 1.5);
    };
    groove(270, 1245, 3600);
    groove(2385, 1635, 1320);
    // The search field, a rounded inset (2230, 420, 1800 x 220 plus the button).
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    // The same colour as the Normal search button in ButtonFace, so the field and its button read
    // as one piece; change both together.
    p.setBrush(QColor(191, 221, 245));
    p.drawRoundedRect(QRectF(2200 / 15.0, 400 / 15.0, 2150 / 15.0, 260 / 15.0), 5, 5);
    return pm;
}

QPixmap AboutIcon(QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    // ProgramMark wants device pixels, hence the factor dpr: 32 x 32 at 1.5 asks for 48 px, which
    // then fills the logical rectangle without scaling. A size that is not square stretches the
    // round mark.
    p.drawPixmap(QRect(QPoint(0, 0), size), ProgramMark(int(std::max(size.width(), size.height()) * dpr)));
    return pm;
}

QPixmap OrderSwitchFace(bool random, QSize size, qreal dpr) {
    QPixmap pm = Canvas(size, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kSymbol, 1));
    // The text is centred and not fitted, so a translation wider than size is cut off. The context
    // string is part of the lookup key and has to match the one in the translation files.
    p.drawText(QRectF(0, 0, size.width(), size.height()), Qt::AlignCenter,
               random ? QCoreApplication::translate("vireon::DefaultSkin", "随机")
                      : QCoreApplication::translate("vireon::DefaultSkin", "顺序"));
    return pm;
}

QPixmap ProgramMark(int px) {
    QPixmap pm(px, px);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is a fraction of px, so one drawing serves every icon size; at 100 px the
    // disc runs from 4 to 96 and the stroke is 10 wide.
    const qreal s = px;
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(70, 230, 190));
    g.setColorAt(1, QColor(30, 120, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    // A "V" made of a note stem and a beam.
    QPainterPath v;
    v.moveTo(s * 0.27, s * 0.28);
    v.lineTo(s * 0.5, s * 0.74);
    v.lineTo(s * 0.73, s * 0.28);
    p.setPen(QPen(QColor(255, 255, 255), s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
    return pm;
}

} // namespace vireon::skin
