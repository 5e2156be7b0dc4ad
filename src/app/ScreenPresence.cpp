// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenPresence.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace vireon {

ScreenPresence::ScreenPresence(QObject *parent) : QObject(parent), m_displayed(AnyWindowExposed()) {
    qApp->installEventFilter(this);
}

bool ScreenPresence::AnyWindowExposed() {
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // A minimised window may stay mapped (a desktop that shows live
    // previews, or none at all): it is not on screen either.
    return std::any_of(windows.begin(), windows.end(), [](const QWindow *w) {
        return w->isExposed() && !(w->windowStates() & Qt::WindowMinimized);
    });
}

bool ScreenPresence::eventFilter(QObject *watched, QEvent *event) {
    // Exposure changes reach a window as an Expose event; hiding one may
    // send none once it is gone, so Hide counts too.
    const QEvent::Type type = event->type();
    const bool change = type == QEvent::Expose || type == QEvent::Hide || type == QEvent::Show ||
                        type == QEvent::WindowStateChange;
    if (change && watched->isWindowType() && !std::exchange(m_checkDue, true))
        QMetaObject::invokeMethod(this, &ScreenPresence::check, Qt::QueuedConnection);
    return false;
}

void ScreenPresence::check() {
    m_checkDue = false;
    const bool displayed = AnyWindowExposed();
    if (displayed == m_displayed)
        return;
    m_displayed = displayed;
    Q_EMIT displayedChanged(displayed);
}

} // namespace vireon
