// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeView>
#include <functional>

namespace vireon {

// The view of the playlist grid. A row dragged within it is moved by the
// mover (one move of the model), never copied and removed, so its state and
// its place as the playing row go with it.
class ListTreeView : public QTreeView {
    Q_OBJECT
public:
    using QTreeView::QTreeView;

    void setMover(std::function<void(int from, int to)> mover) { m_mover = std::move(mover); }
    // Called with the current row when Enter or Return is pressed.
    void setActivator(std::function<void(int row)> activator) { m_activator = std::move(activator); }

protected:
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void(int, int)> m_mover;
    std::function<void(int)> m_activator;
};

} // namespace vireon
