// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture/PictureElement.h"

#include "core/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace vireon {

namespace {
// Shows a pixmap in a widget and turns its mouse events into signals with positions in twips.
// Geometry is kept as doubles and converted for the widget on each change, so changing one side
// starts from the exact stored values of the others.
QPointF ToTwips(const QPointF &px) { return px * kTwipsPerPixel; }
} // namespace

PictureElement::PictureElement(QWidget *parent) : QWidget(parent) {
    setMouseTracking(true); // hover faces follow moves without a button held
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureElement::setPicture(const QPixmap &picture) {
    // Equal keys mean the same pixmap contents, so setting the same face again causes no repaint.
    if (picture.cacheKey() == m_picture.cacheKey())
        return;
    m_picture = picture;
    update();
}

void PictureElement::setStretch(bool on) {
    m_stretch = on;
    update();
}

void PictureElement::setTwipsGeometry(double left, double top, double width, double height) {
    m_left = left;
    m_top = top;
    m_width = std::max(0.0, width);
    m_height = std::max(0.0, height);
    setGeometry(TwipsRect(m_left, m_top, m_width, m_height));
}

void PictureElement::paintEvent(QPaintEvent *) {
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_stretch) {
        p.drawPixmap(rect(), m_picture);
        return;
    }
    const QSizeF size = m_picture.deviceIndependentSize();
    // A picture 60 wide in an element 100 wide starts at 20; a larger one starts at a negative
    // offset and is cut on both sides.
    const QPointF at((width() - size.width()) / 2, (height() - size.height()) / 2);
    p.drawPixmap(at, m_picture);
}

void PictureElement::mousePressEvent(QMouseEvent *event) {
    // Set before the signal, so a slot that calls globalTwips gets this event's place.
    m_global = ToTwips(event->globalPosition());
    m_pressedInside = event->button() == Qt::LeftButton;
    Q_EMIT mouseDown(event->button(), event->buttons(), ToTwips(event->position()));
}

void PictureElement::mouseMoveEvent(QMouseEvent *event) {
    m_global = ToTwips(event->globalPosition());
    Q_EMIT mouseMove(event->buttons(), ToTwips(event->position()));
}

void PictureElement::mouseReleaseEvent(QMouseEvent *event) {
    m_global = ToTwips(event->globalPosition());
    // Decided before the flag is reset below; clicked then follows mouseUp.
    const bool click =
        m_pressedInside && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressedInside = false;
    Q_EMIT mouseUp(event->button(), ToTwips(event->position()));
    if (click)
        Q_EMIT clicked();
}

} // namespace vireon
