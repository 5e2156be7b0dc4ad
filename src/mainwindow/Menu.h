#pragma once

#include <QList>
#include <QObject>
#include <memory>

class QAction;
class QMenu;

namespace vireon {

// The hidden form that owns the popup menus. The play-mode menu exists from
// the start, since the main window reads its start mode from the check mark.
class Menu : public QObject {
    Q_OBJECT
public:
    explicit Menu(QObject *parent = nullptr);
    ~Menu() override;

    QMenu *modesMenu() const { return m_modes.get(); }
    const QList<QAction *> &mnuModes() const { return m_mnuModes; }

private:
    std::unique_ptr<QMenu> m_modes; // a popup menu has no parent widget
    QList<QAction *> m_mnuModes;
};

} // namespace vireon
