// SPDX-License-Identifier: GPL-3.0-or-later
// The frame on real widgets, driven with mouse events as the windowing
// layer delivers them: to the pressed image, relative to it, while the
// button is held.
#include "core/Twips.h"
#include "platform/picture/LineElement.h"
#include "platform/picture/PictureElement.h"
#include "skin/PlaylistChromeWidgets.h"
#include "skin/SecondaryFrame.h"
#include "skin/Skin.h"
#include "skin/WindowDocking.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {

// A mouse event for w with the pointer at global.
void Send(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint global) {
    // The local point is worked out from where the widget is now. A drag moves the widget between
    // events, so the same global point gives a different local one each time.
    const QPointF local = QPointF(global - w->mapToGlobal(QPoint(0, 0)));
    QMouseEvent e(type, local, QPointF(global), button, buttons, Qt::NoModifier);
    // sendEvent delivers straight to w, even when the pointer lies outside it, as a held button
    // would. It returns after the handlers have run, so callers can check the result at once, and
    // it does not take ownership of the event on the stack.
    QApplication::sendEvent(w, &e);
}
// The global point is fixed at the moment of the call. Once the window has moved or changed size
// it must be asked for again.
QPoint Inside(QWidget *w, QPoint offset = {3, 3}) { return w->mapToGlobal(offset); }
void Press(QWidget *w, QPoint global, Qt::MouseButton b = Qt::LeftButton) {
    Send(w, QEvent::MouseButtonPress, b, b, global);
}
// A move names no button of its own; what is down goes in held. The default is a left-button drag,
// so a plain hover has to pass NoButton.
void MoveTo(QWidget *w, QPoint global, Qt::MouseButtons held = Qt::LeftButton) {
    Send(w, QEvent::MouseMove, Qt::NoButton, held, global);
}
// The button list is empty because, on a release, Qt no longer counts the released button as held.
void Release(QWidget *w, QPoint global, Qt::MouseButton b = Qt::LeftButton) {
    Send(w, QEvent::MouseButtonRelease, b, Qt::NoButton, global);
}

QImage ImageOf(const QPixmap &pm) { return pm.toImage().convertToFormat(QImage::Format_ARGB32); }

// Members are destroyed in reverse order. main goes first and deletes window, its Qt child, while
// state and skin, which the frame was given, still exist.
struct FrameTest : ::testing::Test {
    SharedState state;
    Skin skin{QString(), 1};
    QWidget main{nullptr, Qt::Window | Qt::FramelessWindowHint};
    QWidget *window = new QWidget(&main, Qt::Tool | Qt::FramelessWindowHint);
    SecondaryFrame *frame = nullptr;

    // Has to run first in every test, since frame is null until then. The main window's 200, 100,
    // 300 x 128 pixels are 3000, 1500, 4500 x 1920 twips at 15 twips to the pixel. The window gets
    // its design size before the frame is built and its place before it is shown.
    void make(FrameKind kind) {
        main.setGeometry(200, 100, 300, 128);
        main.show();
        window->resize(
            TwipsRect(0, 0, DesignWindowSize(kind).width(), DesignWindowSize(kind).height()).size());
        frame = new SecondaryFrame(kind, *window, &main, state, skin);
        frame->placeAtLoad();
        window->show();
        QApplication::processEvents();
    }
    // Turns a piece's twips into pixels from the layout as it is now, so it can be compared with
    // the widget after any resize. i must be 0 to 7.
    QRect pieceRect(int i) const {
        const QRectF &r = frame->kind() == FrameKind::Playlist ? frame->playlistLayout().pieces[i]
                                                               : frame->sideLayout().pieces[i];
        return TwipsRect(r.left(), r.top(), r.width(), r.height());
    }
};

} // namespace

TEST_F(FrameTest, LyricsWindowLoadsDockedAndLaysItselfOut) {
    make(FrameKind::Lyrics);
    EXPECT_TRUE(state.Docked[1]);
    // 200 + 300 = 500 across. Down, 20 twips are a third more than one pixel, which rounds to 1,
    // so the top is 101.
    EXPECT_EQ(window->pos(), QPoint(500, 101)) << "at the main window's right edge, 20 twips down";
    // These live on the stack with window as parent. They are destroyed when the test body ends,
    // before the fixture, and take themselves off the parent's child list, so nothing is deleted
    // twice.
    QWidget text1(window), text2(window), text3(window);
    // A child created after its parent was shown stays hidden until it is shown itself.
    text1.show();
    text2.show(); // editorBox, the editor, stays hidden until it opens
    frame->setTexts(&text1, &text2, &text3);
    EXPECT_TRUE(text3.isHidden());
    // childAt returns the topmost child at a point, so this fails if the skin's background covers
    // the text.
    EXPECT_EQ(window->childAt(text1.geometry().center()), &text1) << "above the skin";
    EXPECT_EQ(text1.geometry(), TwipsRect(105, 480, 4020 - 225, 5400 - 300 - 480))
        << "down to the bottom edge";
    text2.setGeometry(TwipsRect(0, 1800, 3000, 300)); // as the lyric loading sizes it
    // The resize alone must lay the frame out again; nothing here calls the layout directly.
    window->resize(200, 200);                         // the 3000 x 3000 the grip sets back
    EXPECT_EQ(frame->pieces(3)->geometry(), TwipsRect(0, 375, 105, 2325));
    EXPECT_EQ(frame->pieces(7)->geometry(), TwipsRect(2745, 2700, 255, 300));
    EXPECT_EQ(frame->closeButton()->geometry(), TwipsRect(2750, 120, 165, 165));
    EXPECT_EQ(text1.geometry(), TwipsRect(105, 480, 2775, 3000 - 300 - 480));
    EXPECT_EQ(text2.geometry(), TwipsRect(105, 1800, 3000, 300)) << "only its left is the frame's";
    // Its top is 3000, so the new height would be 3000 - 300 - 3000 = -300. That height is refused
    // and the old 2100 stays, while the width still follows the window to 2775.
    EXPECT_EQ(text3.geometry(), TwipsRect(105, 3000, 2775, 5400 - 300 - 3000))
        << "below the window: as it was";
    // Every pixel inside the edges is skinned: the background fills it.
    EXPECT_EQ(frame->background()->geometry(), TwipsRect(105, 375, 2775, 2325));
    EXPECT_EQ(frame->pieces(7)->cursor().shape(), Qt::SizeFDiagCursor);
}

TEST_F(FrameTest, TitleBarDragsAndReleaseSnapsOrUndocks) {
    make(FrameKind::Lyrics);
    PictureElement *title = frame->pieces(1);
    const QPoint start = Inside(title, {10, 10});
    Press(title, start);
    MoveTo(title, start + QPoint(120, 70));
    EXPECT_EQ(window->pos(), QPoint(620, 171)) << "the press point stays under the pointer";
    // The offset counts from the first press and not from the last move. The title has moved with
    // the window by now, so a drag that added up local steps would drift.
    MoveTo(title, start + QPoint(150, 90));
    EXPECT_EQ(window->pos(), QPoint(650, 191));
    Release(title, start + QPoint(150, 90));
    EXPECT_FALSE(state.Docked[1]) << "released outside the zone";
    EXPECT_EQ(window->pos(), QPoint(650, 191));

    // Back near the spot (19 px = 285 twips off on each axis): a click snaps.
    window->move(519, 119);
    // There is no move between press and release: the release alone decides. The vertical 19
    // pixels count from the main window's top at 100 and not from the snapped top at 101.
    Press(frame->pieces(0), Inside(frame->pieces(0)));
    Release(frame->pieces(0), Inside(frame->pieces(0)));
    EXPECT_TRUE(state.Docked[1]);
    EXPECT_EQ(window->pos(), QPoint(500, 101));

    // 20 px is exactly 300 twips: not in the zone.
    window->move(520, 101);
    // Uses the top right corner, so that pieces 0, 1 and 2 have each been shown to release the
    // window.
    Press(frame->pieces(2), Inside(frame->pieces(2)));
    Release(frame->pieces(2), Inside(frame->pieces(2)));
    EXPECT_FALSE(state.Docked[1]);
    EXPECT_EQ(window->pos(), QPoint(520, 101));
}

TEST_F(FrameTest, EdgesAndOtherButtonsDoNotMoveButReleaseStillSnaps) {
    make(FrameKind::Lyrics);
    // 10 pixels off on each axis is 150 twips: inside the zone but not on the spot, so both an
    // unwanted drag and the final snap are visible.
    window->move(510, 110);
    for (int i : {3, 5, 6}) {
        const QPoint at = Inside(frame->pieces(i));
        Press(frame->pieces(i), at);
        MoveTo(frame->pieces(i), at + QPoint(80, 80));
        EXPECT_EQ(window->pos(), QPoint(510, 110)) << "skins " << i;
    }
    const QPoint at = Inside(frame->pieces(0));
    Press(frame->pieces(0), at, Qt::RightButton);
    // Piece 0 does drag with the left button, as a title-bar piece. Here it must ignore the right
    // button alone and also both buttons together.
    MoveTo(frame->pieces(0), at + QPoint(80, 80), Qt::RightButton);
    MoveTo(frame->pieces(0), at + QPoint(80, 80), Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(window->pos(), QPoint(510, 110));
    // The release goes to the bottom edge, which does not drag. Snapping is therefore tied to the
    // release and not to a drag having happened.
    Release(frame->pieces(6), at, Qt::RightButton);
    EXPECT_EQ(window->pos(), QPoint(500, 101)) << "a release with any button snaps";
}

TEST_F(FrameTest, GripResizesAndSetsSmallSizesBack) {
    make(FrameKind::Lyrics);
    PictureElement *grip = frame->pieces(7);
    const QPoint corner = grip->mapToGlobal(QPoint(0, 0));
    Press(grip, corner + QPoint(2, 2));
    MoveTo(grip, corner + QPoint(30, 40));
    EXPECT_EQ(window->size(), QSize(268 + 30, 360 + 40)) << "the grip's corner comes under the pointer";
    EXPECT_EQ(grip->geometry(), pieceRect(7));
    // The grip is 255 x 300 twips, that is 17 x 20 pixels, and stays in the bottom right corner of
    // the new 298 x 400 window.
    EXPECT_EQ(grip->geometry().topLeft(), QPoint(298 - 17, 400 - 20));

    // The corner is read again because the grip moved with the last resize. 298 - 106 and 400 -
    // 208 both give 192 pixels, or 2880 twips.
    MoveTo(grip, grip->mapToGlobal(QPoint(0, 0)) + QPoint(-106, -208)); // to 2880 x 2880
    EXPECT_EQ(window->size(), QSize(192, 192));
    // From 192 a step of 5 would give 197, but a side that starts at 2880 twips is set to 3000,
    // which is 200 pixels.
    MoveTo(grip, grip->mapToGlobal(QPoint(0, 0)) + QPoint(5, 5));
    EXPECT_EQ(window->size(), QSize(200, 200)) << "set back to 3000 x 3000";
}

TEST_F(FrameTest, LibraryWindowKeepsItsSize) {
    make(FrameKind::Library);
    QWidget browser;
    frame->setContent(&browser);
    EXPECT_EQ(browser.geometry(), TwipsRect(105, 375, 9000 - 210, 7500 - 675));
    PictureElement *grip = frame->pieces(7);
    const QSize size = window->size();
    // The same press and move that resize the lyrics window must do nothing here, and the cursor
    // must not promise a resize.
    Press(grip, Inside(grip));
    MoveTo(grip, Inside(grip) + QPoint(40, 40));
    EXPECT_EQ(window->size(), size);
    EXPECT_NE(grip->cursor().shape(), Qt::SizeFDiagCursor);
}

TEST_F(FrameTest, CloseButtonFacesAndClick) {
    make(FrameKind::Lyrics);
    SkinButton *closeButton = frame->closeButton();
    // Compares face names, not pixels. T2 is the resting face, T4 the hover face and T3 the
    // pressed one.
    auto shows = [&](const char16_t *face) { return closeButton->faceName() == FaceName(u"frmLrc", face); };
    EXPECT_TRUE(shows(u"T2"));
    MoveTo(closeButton, Inside(closeButton), Qt::NoButton);
    EXPECT_TRUE(shows(u"T4"));
    // The button gets no leave event in this test. The frame puts the face back when it sees a
    // move on another piece, whichever button is held.
    MoveTo(frame->pieces(4), Inside(frame->pieces(4)), Qt::RightButton);
    EXPECT_TRUE(shows(u"T2")) << "any move over the frame puts it back";
    Press(closeButton, Inside(closeButton), Qt::RightButton);
    EXPECT_TRUE(shows(u"T2")) << "only the left button presses it";
    Press(closeButton, Inside(closeButton));
    EXPECT_TRUE(shows(u"T3"));
    // The click counts on release inside the button. It only hides the window, so the frame and
    // its widgets can still be used afterwards.
    Release(closeButton, Inside(closeButton));
    EXPECT_FALSE(window->isVisible()) << "hidden, and kept";
}

TEST_F(FrameTest, PlaylistTabsMenuBarGripAndStrip) {
    make(FrameKind::Playlist);
    EXPECT_TRUE(state.Docked[0]);
    // Docked under the main window: same left, and top 100 + 128 = 228.
    EXPECT_EQ(window->pos(), QPoint(200, 228));
    QWidget list;
    // The list is created without a parent; setContent makes it a child of the window and gives it
    // its place.
    frame->setContent(&list);
    EXPECT_EQ(list.parentWidget(), window);
    EXPECT_EQ(list.geometry(), TwipsRect(120, 600, 4280, 4820));
    PlaylistChromeWidgets *chrome = frame->chrome();
    // 100 twips round to pixel 7 and 580 to pixel 39. 4400 falls within pixel 293, so the line
    // runs up to 294.
    EXPECT_EQ(chrome->border(0)->geometry(), QRect(7, 39, 294 - 7, 1)) << "bordertop 100..4400 at 580";
    EXPECT_FALSE(chrome->menuItem(2)->isVisible());

    // Compares the picture shown with the skin's face at the tab's own size. tab2 is the selected
    // face, tab3 the normal one and tab4 the hover one.
    auto tabShows = [&](int i, const char16_t *set) {
        return ImageOf(chrome->tabs(i)->picture()) ==
               ImageOf(skin.face(FaceName(u"frmList", set, i), chrome->tabs(i)->size()));
    };
    EXPECT_TRUE(tabShows(0, u"tab2") && tabShows(1, u"tab3") && tabShows(2, u"tab3"));
    MoveTo(chrome->tabs(1), Inside(chrome->tabs(1)), Qt::NoButton);
    EXPECT_TRUE(tabShows(1, u"tab4"));
    Press(chrome->tabs(1), Inside(chrome->tabs(1)));
    EXPECT_EQ(chrome->ActiveTab(), 1);
    EXPECT_TRUE(tabShows(0, u"tab3") && tabShows(1, u"tab2"));
    // Hover works with a button held as well, so the right button must light the tab without
    // selecting it.
    MoveTo(chrome->tabs(2), Inside(chrome->tabs(2)), Qt::RightButton);
    MoveTo(frame->pieces(1), Inside(frame->pieces(1)), Qt::NoButton);
    EXPECT_TRUE(tabShows(2, u"tab4")) << "the frame does not reset the tabs";
    // Only the window's background clears a tab's hover. The move over the top edge just before
    // left it alone, although such a move does reset the close button.
    MoveTo(frame->background(), Inside(frame->background(), {50, 300}), Qt::NoButton);
    EXPECT_TRUE(tabShows(2, u"tab3") && tabShows(1, u"tab2"));

    auto menuShows = [&](int i, const char16_t *set) {
        return ImageOf(chrome->menuItem(i)->picture()) ==
               ImageOf(skin.face(FaceName(u"frmList", set, i), chrome->menuItem(i)->size()));
    };
    MoveTo(chrome->menuItem(0), Inside(chrome->menuItem(0)), Qt::NoButton);
    MoveTo(chrome->menuItem(1), Inside(chrome->menuItem(1)), Qt::NoButton);
    EXPECT_TRUE(menuShows(0, u"mnu3") && menuShows(1, u"mnu3"));
    MoveTo(chrome->menuBg(), Inside(chrome->menuBg()), Qt::NoButton);
    EXPECT_TRUE(menuShows(0, u"mnu2") && menuShows(1, u"mnu2"));

    // The grip: the strip gets 23 first, then reaches the right edge.
    PictureElement *grip = frame->pieces(7);
    // Pressing at the grip's own corner makes the pointer's offset equal to the change in size:
    // 300 + 20 by 494 + 10.
    Press(grip, Inside(grip, {0, 0}));
    MoveTo(grip, grip->mapToGlobal(QPoint(0, 0)) + QPoint(20, 10));
    EXPECT_EQ(window->size(), QSize(320, 504));
    EXPECT_EQ(frame->playlistLayout().tabStrip.width(), 23);
    // The strip is past its first step now, so it takes 5250 - 4485 = 765 twips, which ends at
    // pixel 350.
    MoveTo(grip, grip->mapToGlobal(QPoint(0, 0)) + QPoint(30, 0));
    EXPECT_EQ(window->size(), QSize(350, 504));
    // QRect::right() is the last pixel inside, one less than left plus width, hence the + 1.
    EXPECT_EQ(chrome->tabStrip()->geometry().right() + 1, 350);
    EXPECT_EQ(list.geometry(), TwipsRect(120, 600, 350 * 15 - 220, 504 * 15 - 2590));

    // Its title-bar pieces do not drag it.
    const QPoint at = window->pos();
    // The same press and move on piece 1 would drag the lyrics window.
    Press(frame->pieces(1), Inside(frame->pieces(1)));
    MoveTo(frame->pieces(1), Inside(frame->pieces(1)) + QPoint(40, 40));
    EXPECT_EQ(window->pos(), at);
}

// The main window's background: its drag and the docked windows following.
TEST(WindowDocking, MainWindowDragCarriesTheDockedWindows) {
    SharedState state;
    const Skin skin(QString(), 1);
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    main.setGeometry(200, 100, 300, 128);
    auto *background = new PictureElement(&main);
    background->setTwipsGeometry(0, 0, 4500, 1920);
    auto *list = new QWidget(&main, Qt::Tool | Qt::FramelessWindowHint);
    auto *lyrics = new QWidget(&main, Qt::Tool | Qt::FramelessWindowHint);
    auto *library = new QWidget(&main, Qt::Tool | Qt::FramelessWindowHint);
    // The drag is connected before the follow step. Qt calls directly connected slots in the order
    // of connection, so the docked windows are placed from the main window's new position; the
    // other way round they would lag one move behind.
    ConnectWindowDrag(*background, main, state);
    QObject::connect(background, &PictureElement::mouseMove, &main, [&] {
        FollowMainWindow(state, main, {list, lyrics, library});
    });
    main.show();
    state.Docked = {true, true, false};
    library->move(40, 40);

    const QPoint start = Inside(background, {100, 50});
    Press(background, start);
    MoveTo(background, start + QPoint(-60, 30));
    EXPECT_EQ(main.pos(), QPoint(140, 130));
    // Same left as the main window, top 130 + 128 = 258.
    EXPECT_EQ(list->pos(), QPoint(140, 258));
    EXPECT_EQ(lyrics->pos(), QPoint(440, 131)) << "4500 + 1 twips right, 20 down";
    EXPECT_EQ(library->pos(), QPoint(40, 40)) << "undocked: left alone";

    state.Docked[2] = true;
    // Following hangs on the mouse move itself and not on the drag, so a move with any button
    // still places the docked windows.
    MoveTo(background, start + QPoint(-60, 30), Qt::RightButton);
    EXPECT_EQ(main.pos(), QPoint(140, 130)) << "no drag with the right button";
    // The library's top equals the main window's, 130, while the lyrics window sits a pixel lower
    // at 131.
    EXPECT_EQ(library->pos(), QPoint(440, 130)) << "but the docked windows are placed";
    EXPECT_FALSE(library->isVisible()) << "hidden ones too";
}

TEST(SecondaryFrameAlone, AWindowWithoutAMainWindowStillWorks) {
    SharedState state;
    const Skin skin(QString(), 1);
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.setGeometry(50, 60, 268, 360);
    auto *frame = new SecondaryFrame(FrameKind::Lyrics, window, nullptr, state, skin);
    // Sets the docked flag even with no main window, and leaves the window where it was.
    frame->placeAtLoad();
    EXPECT_TRUE(state.Docked[1]);
    window.show();
    Press(frame->pieces(0), Inside(frame->pieces(0)));
    Release(frame->pieces(0), Inside(frame->pieces(0)));
    // With a null main window a release can neither snap nor undock, so both the place and the
    // flag stay as they were.
    EXPECT_EQ(window.pos(), QPoint(50, 60));
    EXPECT_TRUE(state.Docked[1]) << "nothing to snap to, nothing changes";
}
