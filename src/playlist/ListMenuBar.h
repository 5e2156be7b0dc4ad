#pragma once

#include <QList>
#include <QWidget>

namespace vireon {

class PictureElement;

// The menu bar under the list: the background menuBg and the five items
// mnu1(0..4) "添加", "删除", "排序", "模式", "同步", 645 x 225 twips each.
// Item 2 is hidden. Its faces are plain captions until the skin draws them.
class ListMenuBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int ItemCount = 5;

    explicit ListMenuBar(QWidget *parent = nullptr);

    const QList<PictureElement *> &mnu1() const { return m_items; }

Q_SIGNALS:
    // A mouse button was released on item `index`.
    void mouseUp(int index, Qt::MouseButton button);

private:
    QList<PictureElement *> m_items;
};

} // namespace vireon
