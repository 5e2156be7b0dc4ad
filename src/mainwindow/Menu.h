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
class Menu : public QObject {
    Q_OBJECT
public:
    explicit Menu(QObject *parent = nullptr);
    ~Menu() override;

    // "添加": file, folder, URL.
    QMenu *addsMenu() const { return m_adds.get(); }
    const QList<QAction *> &mnuAdds() const { return m_mnuAdds; }
    // "删除": selected, duplicates, failed, all.
    QMenu *delsMenu() const { return m_dels.get(); }
    const QList<QAction *> &mnuDels() const { return m_mnuDels; }
    // "排序": default, random, reversed, by artist, by title; checkable.
    QMenu *sortsMenu() const { return m_sorts.get(); }
    const QList<QAction *> &mnuSorts() const { return m_mnuSorts; }
    // "模式": the five play modes; checkable, "列表循环" checked at the start.
    QMenu *modesMenu() const { return m_modes.get(); }
    const QList<QAction *> &mnuModes() const { return m_mnuModes; }
    // "同步": export and import of the list.
    QMenu *sameMenu() const { return m_same.get(); }
    const QList<QAction *> &mnuSame() const { return m_mnuSame; }

private:
    // Before the menus, which fill them as they are made.
    QList<QAction *> m_mnuAdds, m_mnuDels, m_mnuSorts, m_mnuModes, m_mnuSame;
    // Menus without a parent widget: they pop up wherever they are asked to.
    std::unique_ptr<QMenu> m_adds, m_dels, m_sorts, m_modes, m_same;
};

} // namespace vireon
