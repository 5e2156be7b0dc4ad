/*
 * Builds the play-mode popup as five checkable items, kept in caption order so that an item's
 * position is its mode index, with index 3 checked at the start.
 */
#include "mainwindow/Menu.h"

#include <QAction>
#include <QMenu>

namespace vireon {

Menu::Menu(QObject *parent) : QObject(parent), m_modes(std::make_unique<QMenu>()) {
    const char *captions[] = {"单曲播放", "单曲循环", "顺序播放", "列表循环", "随机播放"};
    for (const char *caption : captions) {
        QAction *item = m_modes->addAction(QString::fromUtf8(caption));
        item->setCheckable(true);
        m_mnuModes.append(item);
    }
    m_mnuModes[3]->setChecked(true);
}

// Defined here because unique_ptr needs the complete QMenu to delete it.
Menu::~Menu() = default;

} // namespace vireon
