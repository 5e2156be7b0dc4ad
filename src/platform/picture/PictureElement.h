// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QPointF>
#include <QWidget>

namespace vireon {

// A skin image with mouse events: backgrounds, frame pieces, fill bars, and
// the base of the skinned buttons, which own their faces (skin/SkinButton).
// Geometry is kept in twips of the parent.
class PictureElement : public QWidget {
    Q_OBJECT
public:
    explicit PictureElement(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }
    // The picture fills the element (fill bars); otherwise it is centred.
    void setStretch(bool on);

    void setTwipsGeometry(double left, double top, double width, double height);
    double twipsLeft() const { return m_left; }
    double twipsTop() const { return m_top; }
    double twipsWidth() const { return m_width; }
    double twipsHeight() const { return m_height; }
    void setTwipsLeft(double left) { setTwipsGeometry(left, m_top, m_width, m_height); }
    void setTwipsWidth(double width) { setTwipsGeometry(m_left, m_top, width, m_height); }

    // The pointer's global place (twips) at the last mouse event here. A
    // window dragged by this element follows it: unlike the position inside
    // the element, it never lags behind a window that is still moving.
    QPointF globalTwips() const { return m_global; }

Q_SIGNALS:
    // Positions are twips inside the element.
    void mouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, QPointF pos);
    void mouseMove(Qt::MouseButtons buttons, QPointF pos);
    void mouseUp(Qt::MouseButton button, QPointF pos);
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_stretch = false;
    bool m_pressedInside = false;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    QPointF m_global;
};

} // namespace vireon
