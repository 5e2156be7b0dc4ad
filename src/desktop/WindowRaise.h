// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace vireon {

// Brings a window the user asked for to the front, wherever it was: hidden in
// the tray, minimised to the taskbar or behind other windows. It comes back in
// its normal state, raised, with the focus.
void BringToFront(QWidget &window);

} // namespace vireon
