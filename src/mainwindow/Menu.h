#pragma once

#include <QList>
#include <QObject>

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

    QMenu *modesMenu() const { return m_modes; }
    const QList<QAction *> &mnuModes() const { return m_mnuModes; }

private:
    QMenu *m_modes;
    QList<QAction *> m_mnuModes;
};

} // namespace vireon
