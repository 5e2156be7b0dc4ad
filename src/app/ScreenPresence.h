// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace vireon {

// Whether any window of the program is on screen (exposed): hidden to the
// tray, minimised, or unmapped by the desktop, a window is not. Told after
// the window system's change has been taken in, once per change.
class ScreenPresence : public QObject {
    Q_OBJECT
public:
    explicit ScreenPresence(QObject *parent = nullptr);

    bool displayed() const { return m_displayed; }
    static bool AnyWindowExposed();

Q_SIGNALS:
    void displayedChanged(bool displayed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check();

    bool m_displayed = false;
    bool m_checkDue = false;
};

} // namespace vireon
