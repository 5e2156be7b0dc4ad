// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SharedState.h"
#include "core/Twips.h"
#include "skin/Docking.h"
#include "skin/FrameLayout.h"
#include "skin/SkinButton.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <array>

class QWidget;

namespace vireon {

class PictureElement;
class PlaylistChromeWidgets;
class Skin;

// The skin of a secondary window (playlist, lyrics, library): the eight
// frame pieces and the background, laid out on every size change, with the
// content placed inside; dragging by the title bar, snapping onto the main
// window on release, the resize grip; the close button and pin of the lyrics
// and library windows; the tabs and menu bar of the playlist window.
//
// A window adopts it in its constructor:
//     m_frame = new SecondaryFrame(FrameKind::Lyrics, *this, mainWindow, state, skin);
//     m_frame->setTexts(linesBox, currentLineBox, editorBox);
// and calls placeAtLoad() in its load. The frame is a child of the window.
class SecondaryFrame : public QObject {
    Q_OBJECT
public:
    // mainWindow: the window this one docks to; without one (tests of a
    // window alone) nothing snaps and the load places nothing.
    SecondaryFrame(FrameKind kind, QWidget &window, QWidget *mainWindow, SharedState &state,
                   const Skin &skin);
    ~SecondaryFrame() override;

    FrameKind kind() const { return m_kind; }
    QWidget &window() const { return m_window; }

    // The content, kept above the skin images and placed by every layout:
    // the list control (playlist) or the browser (library).
    void setContent(QWidget *content);
    // The lyrics window's three text boxes (lines, current line, editor), put at their design places.
    // From then on their tops, and currentLineBox's width and height, stay as their
    // window sets them; layouts set the lefts and the lines' and the editor's sizes.
    void setTexts(QWidget *text1, QWidget *text2, QWidget *text3);

    // The load-time placement: docked at the main window, Docked set.
    void placeAtLoad();

    // Lays the window out from its current size; runs by itself on every
    // size change and when the window is first shown.
    void layout();

    PictureElement *pieces(int index) const { return m_pieces[index]; }
    PictureElement *background() const { return m_background; }
    SkinButton *closeButton() const { return m_closeButton; } // lyrics and library only
    PictureElement *pinButton() const { return m_pinButton; }
    PlaylistChromeWidgets *chrome() const { return m_chrome; } // playlist only

    const PlaylistLayout &playlistLayout() const { return m_list; }
    const SideLayout &sideLayout() const { return m_side; }

Q_SIGNALS:
    // After every layout, for what the window places itself.
    void laidOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPieces();
    void buildTitleButtons();
    void paintFaces();
    void wirePiece(int index);
    void gripMove(QPointF pos);
    void snap();
    void apply();
    Docking dockWindow() const;

    const FrameKind m_kind;
    QWidget &m_window;
    QPointer<QWidget> m_main;
    SharedState &m_state;
    const Skin &m_skin;
    PlaylistLayout m_list;
    SideLayout m_side;
    std::array<PictureElement *, 8> m_pieces{};
    PictureElement *m_background = nullptr, *m_pinButton = nullptr;
    SkinButton *m_closeButton = nullptr;
    bool m_facesPainted = false;
    PlaylistChromeWidgets *m_chrome = nullptr;
    QPointer<QWidget> m_content;
    std::array<QPointer<QWidget>, 3> m_texts;
};

} // namespace vireon
