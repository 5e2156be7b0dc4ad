// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/WindowRaise.h"

#include <QWidget>

namespace vireon {

// Un-minimises and shows the window before raising it, since a hidden window cannot take focus.
void BringToFront(QWidget &window) {
    window.showNormal();
    window.raise();
    window.activateWindow();
    window.setFocus();
}

} // namespace vireon
