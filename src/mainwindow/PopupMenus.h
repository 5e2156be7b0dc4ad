// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <memory>

class QAction;
class QMenu;

namespace vireon {

// The hidden form that owns the popup menus. Each is an array of items whose
// index is what its handler receives; the playlist window shows them and
// handles their commands. The play-mode menu exists from the start, since the
// main window reads its start mode from the check mark.
class PopupMenus : public QObject {
    Q_OBJECT
public:
    explicit PopupMenus(QObject *parent = nullptr);
    ~PopupMenus() override;

    // "添加": file, folder, URL.
    QMenu *addMenu() const { return m_adds.get(); }
    const QList<QAction *> &addActions() const { return m_addActions; }
    // "删除": selected, duplicates, failed, all.
    QMenu *removeMenu() const { return m_dels.get(); }
    const QList<QAction *> &removeActions() const { return m_removeActions; }
    // "排序": default, random, reversed, by artist, by title; checkable.
    QMenu *sortMenu() const { return m_sorts.get(); }
    const QList<QAction *> &sortActions() const { return m_sortActions; }
    // "模式": the five play modes; checkable, "列表循环" checked at the start.
    QMenu *modeMenu() const { return m_modes.get(); }
    const QList<QAction *> &modeActions() const { return m_modeActions; }
    // "同步": export and import of the list.
    QMenu *syncMenu() const { return m_same.get(); }
    const QList<QAction *> &syncActions() const { return m_syncActions; }

private:
    // Before the menus, which fill them as they are made.
    QList<QAction *> m_addActions, m_removeActions, m_sortActions, m_modeActions, m_syncActions;
    // Menus without a parent widget: they pop up wherever they are asked to.
    std::unique_ptr<QMenu> m_adds, m_dels, m_sorts, m_modes, m_same;
};

} // namespace vireon
