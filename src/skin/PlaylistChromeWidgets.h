// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skin/ChromeFaces.h"
#include "skin/FrameLayout.h"

#include <QObject>
#include <QPixmap>
#include <array>

class QWidget;

namespace vireon {

class LineElement;
class PictureElement;
class Skin;

// The playlist window's tabs, tab-bar strip, rules and menu bar, with their
// faces. Each face is painted the first time it shows and then kept: most of
// them (hover faces, the other tabs' selected face) are never needed before
// the window's first frame.
class PlaylistChromeWidgets : public QObject {
    Q_OBJECT
public:
    PlaylistChromeWidgets(QWidget &window, const Skin &skin);

    PictureElement *tabs(int index) const { return m_tabs[index]; }
    PictureElement *menuItem(int index) const { return m_menuItems[index]; }
    PictureElement *tabStrip() const { return m_tabStrip; }
    PictureElement *menuBg() const { return m_menuBg; }
    // borderTop, borderLeft, borderBottom, borderAboveMenu, borderRight
    LineElement *border(int index) const { return m_lines[index]; }
    const PlaylistChrome &faces() const { return m_chrome; }
    int16_t ActiveTab() const { return m_chrome.ActiveTab; }

    // Places everything from the window's layout.
    void place(const PlaylistLayout &layout);
    // A move over the window's background.
    void backgroundMove();

private:
    void showFaces();
    const QPixmap &tabFace(int set, int index);
    const QPixmap &menuFace(int set, int index);

    const Skin &m_skin;

    PlaylistChrome m_chrome;
    std::array<PictureElement *, 3> m_tabs{};
    std::array<PictureElement *, 5> m_menuItems{};
    std::array<LineElement *, 5> m_lines{};
    PictureElement *m_tabStrip = nullptr, *m_menuBg = nullptr;
    // tab2 selected, tab3 normal, tab4 hover; mnu2 normal, mnu3 hover.
    std::array<std::array<QPixmap, 3>, 3> m_tabFaces;
    std::array<std::array<QPixmap, 5>, 2> m_menuFaces;
    // The design sizes the faces are painted at.
    std::array<QSize, 3> m_tabSizes{};
    std::array<QSize, 5> m_menuSizes{};
};

} // namespace vireon
