/*
 * Builds the playlist window's chrome out of picture and line elements and keeps the pictures in
 * step with m_chrome. A mouse event first updates m_chrome, then showFaces walks the tabs and menu
 * items and sets the picture for each state. tabFace and menuFace fetch a picture from the skin on
 * first use and return the cached one afterwards. place moves the elements when the window is laid
 * out and fetches no pictures, as the layout keeps the sizes of tabs and menu items.
 */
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

PlaylistChromeWidgets::PlaylistChromeWidgets(QWidget &window, const Skin &skin)
    : QObject(&window), m_skin(skin) {
    const PlaylistLayout design = PlaylistDesign();
    for (int i = 0; i < 5; ++i) {
        m_lines[i] = new LineElement(&window);
        // fromRgb ignores the alpha byte, so a colour whose top byte is zero still comes out
        // opaque.
        m_lines[i]->setColor(QColor::fromRgb(kBorderRgb));
    }
    for (int i = 0; i < 3; ++i) {
        m_tab1[i] = new PictureElement(&window);
        Place(m_tab1[i], design.tab1[i]);
        // Recorded after Place has set the geometry and before the first showFaces, which paints
        // the faces at this size.
        m_tabSizes[i] = m_tab1[i]->size();
        connect(m_tab1[i], &PictureElement::mouseDown, this,
                [this, i](Qt::MouseButton, Qt::MouseButtons buttons, QPointF) {
                    m_chrome.tabPress(i, buttons);
                    showFaces();
                });
        connect(m_tab1[i], &PictureElement::mouseMove, this, [this, i](Qt::MouseButtons, QPointF) {
            m_chrome.tabMove(i);
            showFaces();
        });
    }
    m_l1 = new PictureElement(&window);
    m_l1->setStretch(true);
    m_l1->setPicture(skin.face(FaceName(u"frmList", u"l1")));
    Place(m_l1, design.l1);

    m_menuBg = new PictureElement(&window);
    m_menuBg->setStretch(true);
    m_menuBg->setPicture(skin.face(FaceName(u"frmList", u"menuBg")));
    Place(m_menuBg, design.menuBg);
    connect(m_menuBg, &PictureElement::mouseMove, this, [this](Qt::MouseButtons, QPointF) {
        m_chrome.menuBackgroundMove();
        showFaces();
    });
    for (int i = 0; i < 5; ++i) {
        m_mnu1[i] = new PictureElement(&window);
        Place(m_mnu1[i], design.mnu1[i]);
        m_menuSizes[i] = m_mnu1[i]->size();
        connect(m_mnu1[i], &PictureElement::mouseMove, this, [this, i](Qt::MouseButtons, QPointF) {
            m_chrome.menuMove(i);
            showFaces();
        });
    }
    m_mnu1[2]->hide(); // the sort item is kept but not shown
    // Needs all tabs and menu items to exist, and the sort item to be hidden already so that its
    // face is skipped.
    showFaces();
}

void PlaylistChromeWidgets::place(const PlaylistLayout &l) {
    // This order decides which rule each m_lines slot, and so border(index), stands for.
    const QLineF *lines[] = {&l.bordertop, &l.borderLeft, &l.borderBottom, &l.borderBottom1, &l.borderRight};
    for (int i = 0; i < 5; ++i)
        m_lines[i]->setTwipsLine(*lines[i]);
    for (int i = 0; i < 3; ++i)
        Place(m_tab1[i], l.tab1[i]);
    Place(m_l1, l.l1);
    Place(m_menuBg, l.menuBg);
    for (int i = 0; i < 5; ++i)
        Place(m_mnu1[i], l.mnu1[i]);
}

void PlaylistChromeWidgets::backgroundMove() {
    m_chrome.backgroundMove();
    showFaces();
}

void PlaylistChromeWidgets::showFaces() {
    for (int i = 0; i < 3; ++i) {
        const int set = m_chrome.tab1[i] == TabFace::Selected ? 0
                        : m_chrome.tab1[i] == TabFace::Normal ? 1
                                                              : 2;
        m_tab1[i]->setPicture(tabFace(set, i));
    }
    for (int i = 0; i < 5; ++i) {
        // isHidden, not isVisible: children of a window that is not shown yet are not visible, so
        // the constructor's call would otherwise skip all five items.
        if (m_mnu1[i]->isHidden())
            continue; // never shown, so never painted
        m_mnu1[i]->setPicture(menuFace(m_chrome.mnu1[i] == MenuFace::Hover ? 1 : 0, i));
    }
}

const QPixmap &PlaylistChromeWidgets::tabFace(int set, int index) {
    static constexpr const char16_t *sets[] = {u"tab2", u"tab3", u"tab4"};
    // A null slot means not fetched yet. Set 1 and index 2 ask for "frmList.tab3(2)"; should the
    // skin return a null pixmap, the next call asks again.
    QPixmap &face = m_tabFaces[set][index];
    if (face.isNull())
        face = m_skin.face(FaceName(u"frmList", sets[set], index), m_tabSizes[index]);
    return face;
}

const QPixmap &PlaylistChromeWidgets::menuFace(int set, int index) {
    QPixmap &face = m_menuFaces[set][index];
    if (face.isNull())
        face = m_skin.face(FaceName(u"frmList", set == 0 ? u"mnu2" : u"mnu3", index), m_menuSizes[index]);
    return face;
}

} // namespace vireon
