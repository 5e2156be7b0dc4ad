// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/list/ListTreeView.h"

#include <QDropEvent>
#include <QKeyEvent>

#include <algorithm>

namespace vireon {

void ListTreeView::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (currentIndex().isValid() && m_activator)
            m_activator(currentIndex().row());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ListTreeView::dropEvent(QDropEvent *event) {
    const QModelIndex current = currentIndex();
    if (event->source() != this || !current.isValid() || !m_mover || !model()) {
        event->ignore();
        return;
    }
    // The row the dragged one goes before, counted before the move.
    const QModelIndex at = indexAt(event->position().toPoint());
    const int rows = model()->rowCount();
    int before = rows;
    if (at.isValid())
        before = dropIndicatorPosition() == BelowItem ? at.row() + 1 : at.row();
    const int from = current.row();
    const int to = std::clamp(before > from ? before - 1 : before, 0, rows - 1);
    // Reported as a copy, so the view does not remove the dragged row itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (from != to)
        m_mover(from, to);
}

} // namespace vireon
