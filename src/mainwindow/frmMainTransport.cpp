// The transport buttons of the main window, their faces, and track starts.
#include "mainwindow/frmMain.h"

#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/picture/PictureElement.h"
#include "playback/Transport.h"
#include "playlist/MediaRow.h"
#include "skin/WindowDocking.h"

#include <QMouseEvent>

namespace vireon {

// Buttons arrive here as their m_I1 key cast to the enum. Actions that need the list or library
// window do nothing while that window is not set.
void frmMain::clickButton(Button button) {
    switch (button) {
    case Button::Mute:
        m_player.setMute(!m_player.mute());
        break;
    case Button::Previous:
        m_transport.PlayTrack(Direction::Previous);
        break;
    case Button::PlayPause:
        m_transport.playPause();
        break;
    case Button::Stop:
        m_transport.stop();
        break;
    case Button::Next:
        m_transport.PlayTrack(Direction::Next);
        break;
    case Button::AddFile:
        if (m_listWindow)
            m_listWindow->AddMediaFile(m_dialogs.getOpenFileName(this, QStringLiteral("添加单个音乐文件"),
                                                                 QString::fromUtf16(MediaFileFilter)));
        break;
    case Button::Close:
        // Goes through closeEvent, so the list is saved by Shutdown.
        close();
        break;
    case Button::Search:
        if (m_library)
            m_library->search(m_txtKey->text());
        break;
    case Button::Minimise:
        showMinimized();
        // The list is hidden along with the main window; changeEvent shows it again on restore.
        if (m_listWindow)
            m_listWindow->window()->hide();
        break;
    case Button::Unused:
        break;
    }
}

void frmMain::TogglePlaylist() {
    if (!m_listWindow)
        return;
    QWidget *w = m_listWindow->window();
    if (w->isVisible()) {
        w->hide();
    } else {
        m_listWindow->ensureLoaded();
        w->show();
        // Called after showing, to bring the window that has just appeared to its place at the
        // main window.
        placeDocked();
    }
    // Visibility is read again after the change, so the face follows the window's real state.
    m_list->copyPictureFrom(w->isVisible() ? face(m_listHide[0]) : face(m_listShow[0]));
}

void frmMain::ToggleLyrics() {
    if (m_lyrics)
        m_lyrics->window()->setVisible(!m_lyrics->window()->isVisible());
}

void frmMain::ToggleLibrary() {
    if (m_library)
        m_library->window()->setVisible(!m_library->window()->isVisible());
}

// The faces of the main window's background: every button back to normal.
void frmMain::resetFaces() {
    // Order matters: this loop gives button 2 its play face too, and the check below replaces it
    // with key 3 during playback.
    for (auto it = m_I1.begin(); it != m_I1.end(); ++it)
        it.value()->copyPictureFrom(*m_I2[it.key()]);
    if (m_player.playState() == MediaPlayer::Playing)
        m_I1[2]->copyPictureFrom(*m_I2[3]);
    m_P1[0]->copyPictureFrom(*m_P1[1]);
    m_P2[0]->copyPictureFrom(*m_P2[1]);
    const bool shown = m_listWindow && m_listWindow->window()->isVisible();
    m_list->copyPictureFrom(shown ? face(m_listHide[0]) : face(m_listShow[0]));
}

void frmMain::wireButtons() {
    for (auto it = m_I1.begin(); it != m_I1.end(); ++it) {
        const int i = it.key();
        PictureElement *button = it.value();
        // The key is captured by value, as the iterator is gone when the click comes.
        connect(button, &PictureElement::clicked, this, [this, i] { clickButton(static_cast<Button>(i)); });
        connect(button, &PictureElement::mouseDown, this,
                [this, i](Qt::MouseButton b, Qt::MouseButtons, QPointF) {
                    if (b != Qt::LeftButton)
                        return;
                    m_I1[i]->copyPictureFrom(face(m_I3[i]));
                    // The player is loaded on its first use: begin while the button is down.
                    if (i == 1 || i == 2 || i == 5)
                        m_player.prepare();
                    // With media open, pressing most buttons also gives the play button its
                    // pressed playing face. For i = 2 this replaces the face set just above; keys
                    // 6, 8, 10 and 11 leave it alone.
                    if (m_player.openState() == MediaPlayer::MediaOpen && i != 6 && i != 8 && i != 10 &&
                        i != 11)
                        m_I1[2]->copyPictureFrom(face(m_I3[3]));
                });
        connect(button, &PictureElement::mouseMove, this, [this, i](Qt::MouseButtons, QPointF) {
            // During playback button 2 hovers with key 3, or the pointer would bring back the play
            // face.
            if (i == 2 && m_player.playState() == MediaPlayer::Playing)
                m_I1[2]->copyPictureFrom(face(m_I4[3]));
            else
                m_I1[i]->copyPictureFrom(face(m_I4[i]));
        });
    }

    connect(m_list, &PictureElement::clicked, this, &frmMain::TogglePlaylist);
    // The handlers copy this lambda, which holds only the window pointer, so it stays usable after
    // wireButtons returns.
    auto listShown = [this] { return m_listWindow && m_listWindow->window()->isVisible(); };
    connect(m_list, &PictureElement::mouseDown, this,
            [this, listShown](Qt::MouseButton b, Qt::MouseButtons, QPointF) {
                if (b == Qt::LeftButton)
                    m_list->copyPictureFrom(listShown() ? face(m_listHide[1]) : face(m_listShow[1]));
            });
    // The hover face stays until the pointer moves over the background, where resetFaces clears
    // it.
    connect(m_list, &PictureElement::mouseMove, this, [this, listShown](Qt::MouseButtons, QPointF) {
        m_list->copyPictureFrom(listShown() ? face(m_listHide[2]) : face(m_listShow[2]));
    });

    connect(m_TTT, &PictureElement::clicked, this, [this] {
        // The picture is picked before the order flips, so it is the one for the order to come:
        // sequential now means m_I5 next. Toggling first would reverse the choice.
        m_TTT->copyPictureFrom(m_transport.sequentialOrder() ? *m_I5 : *m_I6);
        m_transport.toggleOrder();
    });

    connect(m_Image2, &PictureElement::clicked, this, [this] {
        // A blank homepage makes the click do nothing.
        if (!m_settings.homepage.trimmed().isEmpty())
            m_shell.openUrl(m_settings.homepage.trimmed());
    });
    m_labLine->installEventFilter(this);
    m_labLrc->installEventFilter(this);

    // The background drags the window (first), then puts every face back to
    // normal and brings the docked windows along.
    ConnectWindowDrag(*m_Image1, *this, m_state);
    // Slots run in the order they were connected, so placeDocked sees the position the drag has
    // just set.
    connect(m_Image1, &PictureElement::mouseMove, this, [this](Qt::MouseButtons, QPointF) {
        resetFaces();
        placeDocked();
    });
}

// Acts on the left release and then passes the event on to the base class, so the labels still
// receive it.
bool frmMain::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_labLine)
            ToggleLibrary();
        else if (watched == m_labLrc)
            ToggleLyrics();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vireon
