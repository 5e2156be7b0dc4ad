// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>
#include <array>
#include <cstdint>

namespace vireon {

enum class TabFace { Normal, Hover, Selected };
enum class MenuFace { Normal, Hover };

// The faces of the playlist window's three tabs and five menu-bar items.
// Selecting a tab changes only the faces and ActiveTab; the list stays.
struct PlaylistChrome {
    static constexpr int Tabs = 3;
    static constexpr int MenuItems = 5;

    // The selected tab; 0 when the playlist window loads.
    int16_t ActiveTab = 0;
    std::array<TabFace, Tabs> tabs{TabFace::Selected, TabFace::Normal, TabFace::Normal};
    std::array<MenuFace, MenuItems> menuItems{}; // the hidden item 2 included

    // A press on tab index with only the left button selects it.
    void tabPress(int index, Qt::MouseButtons buttons);
    // A move over tab index, with any button: it shows its hover face, the
    // other unselected tabs their normal face.
    void tabMove(int index);
    // A move over the window's background puts the unselected tabs back.
    void backgroundMove();
    // A move over menu item index lights it; the others are left alone.
    void menuMove(int index);
    // A move over the menu bar's background puts every item back.
    void menuBackgroundMove();
};

} // namespace vireon
