// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ChromeFaces.h"

namespace vireon {

// Turns pointer events over the tabs and menu items into the faces to paint; only a press writes
// ActiveTab, and the move handlers skip that tab so its Selected face survives.
void PlaylistChrome::tabPress(int index, Qt::MouseButtons buttons) {
    if (buttons != Qt::LeftButton || index < 0 || index >= Tabs)
        return;
    for (int i = 0; i < Tabs; ++i)
        tabs[i] = i == index ? TabFace::Selected : TabFace::Normal;
    ActiveTab = static_cast<int16_t>(index);
}

// An index that matches no tab leaves every unselected tab Normal, as backgroundMove does.
void PlaylistChrome::tabMove(int index) {
    for (int i = 0; i < Tabs; ++i)
        if (i != ActiveTab)
            tabs[i] = i == index ? TabFace::Hover : TabFace::Normal;
}

void PlaylistChrome::backgroundMove() {
    for (int i = 0; i < Tabs; ++i)
        if (i != ActiveTab)
            tabs[i] = TabFace::Normal;
}

void PlaylistChrome::menuMove(int index) {
    if (index >= 0 && index < MenuItems)
        menuItems[index] = MenuFace::Hover;
}

void PlaylistChrome::menuBackgroundMove() { menuItems.fill(MenuFace::Normal); }

} // namespace vireon
