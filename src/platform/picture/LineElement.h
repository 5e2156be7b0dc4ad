// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLineF>
#include <QWidget>

namespace vireon {

// A one-pixel line element (horizontal or vertical) between two points in
// twips of its parent; it takes no mouse events.
class LineElement : public QWidget {
    Q_OBJECT
public:
    explicit LineElement(QWidget *parent = nullptr);

    void setColor(QColor colour);
    QColor color() const { return m_colour; }
    void setTwipsLine(const QLineF &line);
    const QLineF &twipsLine() const { return m_line; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_colour = Qt::black;
    QLineF m_line;
};

} // namespace vireon
