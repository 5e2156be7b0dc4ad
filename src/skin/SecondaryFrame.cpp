// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SecondaryFrame.h"

#include "platform/picture/PictureElement.h"
#include "skin/PlaylistChromeWidgets.h"
#include "skin/Skin.h"
#include "skin/WindowDocking.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace vireon {

namespace {

const char16_t *WindowName(FrameKind kind) {
    switch (kind) {
    case FrameKind::Playlist:
        return u"frmList";
    case FrameKind::Lyrics:
        return u"frmLrc";
    case FrameKind::Library:
        break;
    }
    return u"frmNet";
}

void Place(PictureElement *e, const QRectF &r) {
    e->setTwipsGeometry(r.left(), r.top(), r.width(), r.height());
}

QRectF TwipsOf(const QRect &px) {
    return QRectF(PxToTwips(px.x()), PxToTwips(px.y()), PxToTwips(px.width()), PxToTwips(px.height()));
}

// Null is accepted because content and texts are optional, and apply() passes them along
// unchecked.
void PlaceWidget(QWidget *w, const QRectF &r) {
    if (w)
        w->setGeometry(TwipsRect(r.left(), r.top(), r.width(), r.height()));
}

} // namespace

// Both layouts are built whatever the kind; the one that does not match is never laid out, and for
// the playlist window m_side is just the lyrics design. layout() comes last because it places the
// chrome or the title buttons, so those must exist by then.
SecondaryFrame::SecondaryFrame(FrameKind kind, QWidget &window, QWidget *mainWindow, SharedState &state,
                               const Skin &skin)
    : QObject(&window), m_kind(kind), m_window(window), m_main(mainWindow), m_state(state), m_skin(skin),
      m_list(PlaylistDesign()), m_side(kind == FrameKind::Library ? LibraryDesign() : LyricsDesign()) {
    // Back to front: background, the frame pieces, the chrome; windowed content above.
    buildPieces();
    if (m_kind == FrameKind::Playlist)
        m_chrome = new PlaylistChromeWidgets(m_window, m_skin);
    else
        buildTitleButtons();
    m_window.installEventFilter(this);
    layout();
}

SecondaryFrame::~SecondaryFrame() = default;

void SecondaryFrame::buildPieces() {
    m_background = new PictureElement(&m_window);
    m_background->setStretch(true);
    Place(m_background, m_kind == FrameKind::Playlist ? m_list.background : m_side.background);
    // m_chrome does not exist yet here. The handler reads it through this when the pointer moves,
    // which is after the constructor has created it.
    if (m_kind == FrameKind::Playlist)
        connect(m_background, &PictureElement::mouseMove, this, [this] { m_chrome->backgroundMove(); });

    const FramePieces &design = m_kind == FrameKind::Playlist ? m_list.pieces : m_side.pieces;
    for (int i = 0; i < 8; ++i) {
        m_pieces[i] = new PictureElement(&m_window);
        // These four are the edges, whose length ApplyFrameRule changes with the window; the
        // corners and the grip keep their size.
        m_pieces[i]->setStretch(i == 1 || i == 3 || i == 4 || i == 6);
        Place(m_pieces[i], design[i]);
        wirePiece(i);
    }
    if (m_kind != FrameKind::Library)
        m_pieces[7]->setCursor(Qt::SizeFDiagCursor);
}

void SecondaryFrame::buildTitleButtons() {
    m_closeButton = new SkinButton(m_skin, &m_window);
    Place(m_closeButton, m_side.closeButton);
    m_closeButton->setToolTip(tr("关闭"));
    const char16_t *name = WindowName(m_kind);
    m_closeButton->setFaces({FaceName(name, u"T2"), FaceName(name, u"T3"), FaceName(name, u"T4"), {}});
    // Hidden, not closed: the window keeps what it shows.
    connect(m_closeButton, &PictureElement::clicked, &m_window, &QWidget::hide);

    m_pinButton = new PictureElement(&m_window);
    Place(m_pinButton, m_side.pinButton);
}

// The frame's pictures, painted when the window first shows: the lyrics and
// library windows may never be opened in a session.
void SecondaryFrame::paintFaces() {
    if (m_facesPainted)
        return;
    m_facesPainted = true;
    const char16_t *name = WindowName(m_kind);
    m_background->setPicture(m_skin.face(FaceName(name, u"bg")));
    const std::array<QPixmap, 8> pieces = m_skin.FramePieces(m_kind);
    for (int i = 0; i < 8; ++i)
        m_pieces[i]->setPicture(pieces[size_t(i)]);
    // Only buildTitleButtons creates the close button and the pin, so without the first there is
    // no second. The playlist window stops here.
    if (!m_closeButton)
        return;
    m_pinButton->setPicture(m_skin.face(FaceName(name, u"I1"), m_pinButton->size()));
}

void SecondaryFrame::wirePiece(int i) {
    PictureElement *piece = m_pieces[i];
    if (m_kind == FrameKind::Playlist) {
        // The playlist window moves only with the main window; its grip resizes.
        if (i == 7)
            connect(piece, &PictureElement::mouseMove, this, [this](Qt::MouseButtons buttons, QPointF pos) {
                if (LeftOnly(buttons))
                    gripMove(pos);
            });
        return;
    }
    // All eight pieces record the press, but only pieces 0 to 2, the top row, drag the window. The
    // move handler hands DragTo the same m_state that DragStart was given, so the press has to be
    // recorded first.
    connect(
        piece, &PictureElement::mouseDown, this,
        [this](Qt::MouseButton, Qt::MouseButtons buttons, QPointF pos) { DragStart(m_state, buttons, pos); });
    connect(piece, &PictureElement::mouseMove, this, [this, i, piece](Qt::MouseButtons buttons, QPointF pos) {
        if (LeftOnly(buttons)) {
            if (i <= 2) {
                const QPointF origin(piece->twipsLeft(), piece->twipsTop());
                MoveToTwips(m_window, DragTo(piece->globalTwips(), origin, m_state));
            } else if (i == 7 && m_kind == FrameKind::Lyrics) {
                gripMove(pos);
            }
        }
        // A move over the frame means the pointer is not on the close button, so a hover look left
        // there is cleared.
        m_closeButton->showLook(SkinButton::Look::Normal);
    });
    connect(piece, &PictureElement::mouseUp, this, [this] { snap(); });
}

void SecondaryFrame::gripMove(QPointF pos) {
    const QRectF g = TwipsGeometry(m_window);
    const GripResult r = GripResize(g.size(), pos);
    // Only growth in width can change the strip, and StripWidth may still return nothing, which
    // leaves the old width. The new width goes into m_list before layout(), since that is what
    // passes it to the widget.
    if (m_kind == FrameKind::Playlist && r.widthGrew)
        if (const auto width = StripWidth(m_list.tabStrip.left(), m_list.tabStrip.width(), r.size.width()))
            m_list.tabStrip.setWidth(*width);
    m_window.resize(TwipsRect(g.left(), g.top(), r.size.width(), r.size.height()).size());
    // A size the window cannot take changes nothing, but the strip moved.
    layout();
}

void SecondaryFrame::snap() {
    if (!m_main)
        return;
    const QPointF at =
        SnapOnRelease(m_state, dockWindow(), TwipsGeometry(*m_main), TwipsGeometry(m_window).topLeft());
    MoveToTwips(m_window, at);
}

void SecondaryFrame::placeAtLoad() {
    // Set even when there is no main window to move to. Unlike in snap(), the window's current
    // position plays no part in where it goes.
    m_state.docked(dockWindow()) = true;
    if (m_main)
        MoveToTwips(m_window, SnapPlacement(dockWindow(), TwipsGeometry(*m_main)));
}

Docking SecondaryFrame::dockWindow() const {
    switch (m_kind) {
    case FrameKind::Playlist:
        return Docking::Playlist;
    case FrameKind::Lyrics:
        return Docking::Lyrics;
    case FrameKind::Library:
        break;
    }
    return Docking::Library;
}

void SecondaryFrame::setContent(QWidget *content) {
    m_content = content;
    if (content) {
        // setParent hides a widget, so the show() below is needed after a change of parent. Null
        // is allowed and just clears the content.
        if (content->parentWidget() != &m_window)
            content->setParent(&m_window);
        content->raise();
        content->show();
    }
    layout();
}

void SecondaryFrame::setTexts(QWidget *text1, QWidget *text2, QWidget *text3) {
    m_texts = {text1, text2, text3};
    // Each text is placed before layout() runs because, for the lyrics window, layout() reads the
    // geometry back from the widgets. Raising them in turn leaves the third on top of the others.
    for (int i = 0; i < 3; ++i)
        if (m_texts[i]) {
            // Texts of the window keep their visibility (editorBox stays hidden).
            if (m_texts[i]->parentWidget() != &m_window) {
                m_texts[i]->setParent(&m_window);
                m_texts[i]->show();
            }
            // At their design places; from then on their tops are the window's.
            PlaceWidget(m_texts[i], m_side.texts[i]);
            m_texts[i]->raise();
        }
    layout();
}

void SecondaryFrame::layout() {
    const double W = PxToTwips(m_window.width()), H = PxToTwips(m_window.height());
    switch (m_kind) {
    case FrameKind::Playlist:
        LayoutPlaylist(m_list, W, H);
        break;
    case FrameKind::Lyrics:
        // The texts' tops and the current line's size belong to the lyrics window.
        for (int i = 0; i < 3; ++i)
            if (m_texts[i])
                m_side.texts[i] = TwipsOf(m_texts[i]->geometry());
        // Uses the tops just read: text 0 moved to 600 twips in a window 5400 high gets 5400 - 300
        // - 600 = 4500 of height.
        LayoutLyrics(m_side, W, H);
        break;
    case FrameKind::Library:
        LayoutLibrary(m_side, W, H);
        break;
    }
    apply();
    // Sent after apply(), so listeners find the widgets already in place. The run in the
    // constructor comes before anyone can have connected.
    Q_EMIT laidOut();
}

void SecondaryFrame::apply() {
    if (m_kind == FrameKind::Playlist) {
        for (int i = 0; i < 8; ++i)
            Place(m_pieces[i], m_list.pieces[i]);
        Place(m_background, m_list.background);
        m_chrome->place(m_list);
        PlaceWidget(m_content, m_list.playlist);
        return;
    }
    for (int i = 0; i < 8; ++i)
        Place(m_pieces[i], m_side.pieces[i]);
    Place(m_background, m_side.background);
    Place(m_closeButton, m_side.closeButton);
    Place(m_pinButton, m_side.pinButton);
    for (int i = 0; i < 3; ++i)
        PlaceWidget(m_texts[i], m_side.texts[i]);
    // Only the library window has its content placed here; the lyrics window uses the three texts
    // instead.
    if (m_kind == FrameKind::Library)
        PlaceWidget(m_content, m_side.browser);
}

bool SecondaryFrame::eventFilter(QObject *watched, QEvent *event) {
    // On the first Show the pictures are made before the layout. Later shows only repeat the
    // layout, as paintFaces works once.
    if (watched == &m_window && event->type() == QEvent::Show)
        paintFaces();
    if (watched == &m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        layout();
    // The base version returns false, so the window still handles the event itself.
    return QObject::eventFilter(watched, event);
}

} // namespace vireon
