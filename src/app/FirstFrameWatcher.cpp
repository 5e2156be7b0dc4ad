// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FirstFrameWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace vireon {

// Filters the whole application's events until every watched window has painted or been destroyed,
// then emits painted() once, from the event loop.
FirstFrameWatcher::FirstFrameWatcher(QList<QWidget *> windows, QObject *parent) : QObject(parent) {
    for (QWidget *w : windows)
        m_waiting.append(w);
    qApp->installEventFilter(this);
}

bool FirstFrameWatcher::eventFilter(QObject *watched, QEvent *event) {
    if (m_done || event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    QWidget *top = static_cast<QWidget *>(watched)->window();
    // A child's paint counts for its top-level window; a window destroyed unpainted is dropped, so
    // it cannot hold the signal back.
    m_waiting.removeIf([top](const QPointer<QWidget> &w) { return w.isNull() || w == top; });
    if (m_waiting.isEmpty()) {
        m_done = true;
        qApp->removeEventFilter(this);
        // The frame reaches the screen when this paint pass has been flushed.
        QTimer::singleShot(0, this, &FirstFrameWatcher::painted);
    }
    return false;
}

} // namespace vireon
