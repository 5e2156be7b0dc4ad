#include "skin/SecondaryFrame.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace vireon {

void PaintSecondaryFrame(QWidget &window, const QString &caption) {
    QPainter p(&window);
    const QRect r = window.rect();
    p.fillRect(r, QColor(241, 249, 252));
    QLinearGradient title(0, 0, 0, 22);
    title.setColorAt(0, QColor(214, 232, 244));
    title.setColorAt(1, QColor(186, 214, 229));
    p.fillRect(QRect(0, 0, r.width(), 22), title);
    p.setPen(QColor(144, 182, 208));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QColor(76, 97, 143));
    p.drawText(QRect(8, 0, r.width() - 16, 22), Qt::AlignVCenter | Qt::AlignLeft, caption);
}

} // namespace vireon
