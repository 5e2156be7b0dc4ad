// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture/LineElement.h"

#include "core/Twips.h"

#include <QPainter>

namespace vireon {

// Shows a line as a widget filled with one colour, with its geometry computed from end points in
// twips.
LineElement::LineElement(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineElement::setColor(QColor colour) {
    m_colour = colour;
    update();
}

void LineElement::setTwipsLine(const QLineF &line) {
    m_line = line;
    // One pixel wide across the line, the ends included.
    const int x1 = TwipsToPx(std::min(line.x1(), line.x2())), x2 = TwipsToPx(std::max(line.x1(), line.x2()));
    const int y1 = TwipsToPx(std::min(line.y1(), line.y2())), y2 = TwipsToPx(std::max(line.y1(), line.y2()));
    // The points may come in either order. A QRect made from two points includes both, so pixels
    // (0, 3) to (9, 3) give 10 by 1.
    setGeometry(QRect(QPoint(x1, y1), QPoint(std::max(x1, x2), std::max(y1, y2))));
}

void LineElement::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), m_colour);
}

} // namespace vireon
