// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/PlaylistChromeWidgets.h"

#include "platform/picture/LineElement.h"
#include "platform/picture/PictureElement.h"
#include "skin/Skin.h"

#include <QWidget>

namespace vireon {

namespace {
void Place(PictureElement *e, const QRectF &r) {
    e->setTwipsGeometry(r.left(), r.top(), r.width(), r.height());
}
} // namespace

// skin is held by reference and read whenever a face is first needed, so it must outlive this
// object. showFaces comes last because it needs every element and design size in place.
PlaylistChromeWidgets::PlaylistChromeWidgets(QWidget &window, const Skin &skin)
    : QObject(&window), m_skin(skin) {
    const PlaylistLayout design = PlaylistDesign();
    for (int i = 0; i < 5; ++i) {
        m_lines[i] = new LineElement(&window);
        m_lines[i]->setColor(QColor::fromRgb(kBorderRgb));
    }
    for (int i = 0; i < 3; ++i) {
        m_tabs[i] = new PictureElement(&window);
        Place(m_tabs[i], design.tabs[i]);
        // Read after Place, which gives the element its size. tabFace paints at this size and
        // place() never updates it; that works because LayoutPlaylist leaves the tabs' rectangles
        // alone and changes only the tops of the menu items.
        m_tabSizes[i] = m_tabs[i]->size();
        connect(m_tabs[i], &PictureElement::mouseDown, this,
                [this, i](Qt::MouseButton, Qt::MouseButtons buttons, QPointF) {
                    m_chrome.tabPress(i, buttons);
                    showFaces();
                });
        connect(m_tabs[i], &PictureElement::mouseMove, this, [this, i](Qt::MouseButtons, QPointF) {
            m_chrome.tabMove(i);
            showFaces();
        });
    }
    m_tabStrip = new PictureElement(&window);
    m_tabStrip->setStretch(true);
    m_tabStrip->setPicture(skin.face(FaceName(u"frmList", u"l1")));
    Place(m_tabStrip, design.tabStrip);

    m_menuBg = new PictureElement(&window);
    m_menuBg->setStretch(true);
    m_menuBg->setPicture(skin.face(FaceName(u"frmList", u"menuBg")));
    Place(m_menuBg, design.menuBg);
    connect(m_menuBg, &PictureElement::mouseMove, this, [this](Qt::MouseButtons, QPointF) {
        m_chrome.menuBackgroundMove();
        showFaces();
    });
    for (int i = 0; i < 5; ++i) {
        m_menuItems[i] = new PictureElement(&window);
        Place(m_menuItems[i], design.menuItems[i]);
        m_menuSizes[i] = m_menuItems[i]->size();
        connect(m_menuItems[i], &PictureElement::mouseMove, this, [this, i](Qt::MouseButtons, QPointF) {
            m_chrome.menuMove(i);
            showFaces();
        });
    }
    // Has to come before showFaces, which skips hidden items. Index 2 stays in the arrays, so
    // place() still positions it.
    m_menuItems[2]->hide(); // the sort item is kept but not shown
    showFaces();
}

void PlaylistChromeWidgets::place(const PlaylistLayout &l) {
    // Same order as border() promises; a rule added here needs the same index there.
    const QLineF *lines[] = {&l.borderTop, &l.borderLeft, &l.borderBottom, &l.borderAboveMenu,
                             &l.borderRight};
    for (int i = 0; i < 5; ++i)
        m_lines[i]->setTwipsLine(*lines[i]);
    for (int i = 0; i < 3; ++i)
        Place(m_tabs[i], l.tabs[i]);
    Place(m_tabStrip, l.tabStrip);
    Place(m_menuBg, l.menuBg);
    for (int i = 0; i < 5; ++i)
        Place(m_menuItems[i], l.menuItems[i]);
}

void PlaylistChromeWidgets::backgroundMove() {
    m_chrome.backgroundMove();
    showFaces();
}

void PlaylistChromeWidgets::showFaces() {
    for (int i = 0; i < 3; ++i) {
        // These numbers index both m_tabFaces and the sets table in tabFace, so the three have to
        // change together.
        const int set = m_chrome.tabs[i] == TabFace::Selected ? 0
                        : m_chrome.tabs[i] == TabFace::Normal ? 1
                                                              : 2;
        m_tabs[i]->setPicture(tabFace(set, i));
    }
    for (int i = 0; i < 5; ++i) {
        // An item shown again later gets its picture at the next showFaces call, not at once.
        if (m_menuItems[i]->isHidden())
            continue; // never shown, so never painted
        m_menuItems[i]->setPicture(menuFace(m_chrome.menuItems[i] == MenuFace::Hover ? 1 : 0, i));
    }
}

// Returns a reference into the cache, filled on first use. A null pixmap marks a face not painted
// yet, so if the skin hands back a null one, the next call asks again.
const QPixmap &PlaylistChromeWidgets::tabFace(int set, int index) {
    static constexpr const char16_t *sets[] = {u"tab2", u"tab3", u"tab4"};
    QPixmap &face = m_tabFaces[set][index];
    if (face.isNull())
        face = m_skin.face(FaceName(u"frmList", sets[set], index), m_tabSizes[index]);
    return face;
}

const QPixmap &PlaylistChromeWidgets::menuFace(int set, int index) {
    // Works like tabFace, with set 0 for normal and 1 for hover, as chosen in showFaces.
    QPixmap &face = m_menuFaces[set][index];
    if (face.isNull())
        face = m_skin.face(FaceName(u"frmList", set == 0 ? u"mnu2" : u"mnu3", index), m_menuSizes[index]);
    return face;
}

} // namespace vireon
