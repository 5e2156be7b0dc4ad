/*
 * Keeps the face states of the tabs and menu items in step with presses and pointer moves;
 * tabPress sets ActiveTab, and both tab move methods leave the tab it names alone.
 */
#include "skin/ChromeFaces.h"

namespace vireon {

void PlaylistChrome::tabPress(int index, Qt::MouseButtons buttons) {
    if (buttons != Qt::LeftButton || index < 0 || index >= Tabs)
        return;
    for (int i = 0; i < Tabs; ++i)
        tab1[i] = i == index ? TabFace::Selected : TabFace::Normal;
    ActiveTab = static_cast<int16_t>(index);
}

void PlaylistChrome::tabMove(int index) {
    // An index outside 0..2 matches no tab, so it acts like backgroundMove.
    for (int i = 0; i < Tabs; ++i)
        if (i != ActiveTab)
            tab1[i] = i == index ? TabFace::Hover : TabFace::Normal;
}

void PlaylistChrome::backgroundMove() {
    for (int i = 0; i < Tabs; ++i)
        if (i != ActiveTab)
            tab1[i] = TabFace::Normal;
}

void PlaylistChrome::menuMove(int index) {
    if (index >= 0 && index < MenuItems)
        mnu1[index] = MenuFace::Hover;
}

void PlaylistChrome::menuBackgroundMove() { mnu1.fill(MenuFace::Normal); }

} // namespace vireon
