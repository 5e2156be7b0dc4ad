/*
 * Builds a fixed-height strip of captioned pictures and merges their mouse releases into one
 * signal. The constructor does all the work: it draws each caption into a pixmap, gives it to a
 * child widget and connects that child. Caption, stored item and signal index share one numbering,
 * the hidden item included.
 */
#include "playlist/ListMenuBar.h"

#include "core/Twips.h"
#include "platform/picture/PictureElement.h"

#include <QPainter>

namespace vireon {

namespace {

constexpr double ItemWidthTwips = 645;
constexpr double ItemHeightTwips = 225;

// The pixmap is sized in device pixels, but its ratio is set before painting, so text is laid out
// in logical units: a 40 x 15 size at ratio 2 gives 80 x 30 pixels.
QPixmap CaptionFace(const QString &caption, QSize size, qreal dpr) {
    QPixmap face(size * dpr);
    face.setDevicePixelRatio(dpr);
    face.fill(QColor(214, 232, 244));
    QPainter p(&face);
    p.setPen(QColor(76, 97, 143));
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, caption);
    return face;
}

} // namespace

ListMenuBar::ListMenuBar(QWidget *parent) : QWidget(parent) {
    static const char16_t *const captions[ItemCount] = {u"添加", u"删除", u"排序", u"模式", u"同步"};
    const QRect item = TwipsRect(0, 0, ItemWidthTwips, ItemHeightTwips);
    setFixedHeight(item.height());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(241, 249, 252));
    setPalette(pal);
    double left = 0;
    for (int i = 0; i < ItemCount; ++i) {
        auto *element = new PictureElement(this);
        element->setTwipsGeometry(left, 0, ItemWidthTwips, ItemHeightTwips);
        element->setPicture(CaptionFace(QString::fromUtf16(captions[i]), item.size(), devicePixelRatioF()));
        connect(element, &PictureElement::mouseUp, this,
                [this, i](Qt::MouseButton button, QPointF) { Q_EMIT mouseUp(i, button); });
        // The sort item is hidden: the sort menu is reached from the list's context menu.
        element->setVisible(i != 2);
        // Only shown items advance the position, so item 3 starts at 1290 twips, where hidden item
        // 2 also sits, and no gap appears.
        if (i != 2)
            left += ItemWidthTwips;
        m_items.append(element);
    }
}

} // namespace vireon
