// The transport buttons of the main window, their faces, and track starts.
#include "mainwindow/MainWindow.h"

#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/picture/PictureElement.h"
#include "playback/Transport.h"
#include "list/MediaRow.h"
#include "skin/WindowDocking.h"

#include <QMouseEvent>

namespace vireon {

void MainWindow::clickButton(Button button) {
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
        close();
        break;
    case Button::Search:
        if (m_library)
            m_library->search(m_searchBox->text());
        break;
    case Button::Minimise:
        showMinimized();
        if (m_listWindow)
            m_listWindow->window()->hide();
        break;
    case Button::Unused:
        break;
    }
}

void MainWindow::TogglePlaylist() {
    if (!m_listWindow)
        return;
    QWidget *w = m_listWindow->window();
    if (w->isVisible()) {
        w->hide();
    } else {
        m_listWindow->ensureLoaded();
        w->show();
        placeDocked();
    }
    m_playlistButton->copyPictureFrom(w->isVisible() ? face(m_hideListFaces[0]) : face(m_showListFaces[0]));
}

void MainWindow::ToggleLyrics() {
    if (m_lyrics)
        m_lyrics->window()->setVisible(!m_lyrics->window()->isVisible());
}

void MainWindow::ToggleLibrary() {
    if (m_library)
        m_library->window()->setVisible(!m_library->window()->isVisible());
}

// The faces of the main window's background: every button back to normal.
void MainWindow::resetFaces() {
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
        it.value()->copyPictureFrom(*m_normalFaces[it.key()]);
    if (m_player.playState() == MediaPlayer::Playing)
        m_buttons[2]->copyPictureFrom(*m_normalFaces[3]);
    m_seekKnobFaces[0]->copyPictureFrom(*m_seekKnobFaces[1]);
    m_volumeKnobFaces[0]->copyPictureFrom(*m_volumeKnobFaces[1]);
    const bool shown = m_listWindow && m_listWindow->window()->isVisible();
    m_playlistButton->copyPictureFrom(shown ? face(m_hideListFaces[0]) : face(m_showListFaces[0]));
}

void MainWindow::wireButtons() {
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it) {
        const int i = it.key();
        PictureElement *button = it.value();
        connect(button, &PictureElement::clicked, this, [this, i] { clickButton(static_cast<Button>(i)); });
        connect(button, &PictureElement::mouseDown, this,
                [this, i](Qt::MouseButton b, Qt::MouseButtons, QPointF) {
                    if (b != Qt::LeftButton)
                        return;
                    m_buttons[i]->copyPictureFrom(face(m_pressedFaces[i]));
                    // The player is loaded on its first use: begin while the button is down.
                    if (i == 1 || i == 2 || i == 5)
                        m_player.prepare();
                    if (m_player.openState() == MediaPlayer::MediaOpen && i != 6 && i != 8 && i != 10 &&
                        i != 11)
                        m_buttons[2]->copyPictureFrom(face(m_pressedFaces[3]));
                });
        connect(button, &PictureElement::mouseMove, this, [this, i](Qt::MouseButtons, QPointF) {
            if (i == 2 && m_player.playState() == MediaPlayer::Playing)
                m_buttons[2]->copyPictureFrom(face(m_hoverFaces[3]));
            else
                m_buttons[i]->copyPictureFrom(face(m_hoverFaces[i]));
        });
    }

    connect(m_playlistButton, &PictureElement::clicked, this, &MainWindow::TogglePlaylist);
    auto listShown = [this] { return m_listWindow && m_listWindow->window()->isVisible(); };
    connect(m_playlistButton, &PictureElement::mouseDown, this,
            [this, listShown](Qt::MouseButton b, Qt::MouseButtons, QPointF) {
                if (b == Qt::LeftButton)
                    m_playlistButton->copyPictureFrom(listShown() ? face(m_hideListFaces[1]) : face(m_showListFaces[1]));
            });
    connect(m_playlistButton, &PictureElement::mouseMove, this, [this, listShown](Qt::MouseButtons, QPointF) {
        m_playlistButton->copyPictureFrom(listShown() ? face(m_hideListFaces[2]) : face(m_showListFaces[2]));
    });

    connect(m_orderSwitch, &PictureElement::clicked, this, [this] {
        m_orderSwitch->copyPictureFrom(m_transport.sequentialOrder() ? *m_randomFace : *m_sequentialFace);
        m_transport.toggleOrder();
    });

    connect(m_aboutIcon, &PictureElement::clicked, this, [this] {
        if (!m_settings.homepage.trimmed().isEmpty())
            m_shell.openUrl(m_settings.homepage.trimmed());
    });
    m_libraryLabel->installEventFilter(this);
    m_lyricsLabel->installEventFilter(this);

    // The background drags the window (first), then puts every face back to
    // normal and brings the docked windows along.
    ConnectWindowDrag(*m_background, *this, m_state);
    connect(m_background, &PictureElement::mouseMove, this, [this](Qt::MouseButtons, QPointF) {
        resetFaces();
        placeDocked();
    });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_libraryLabel)
            ToggleLibrary();
        else if (watched == m_lyricsLabel)
            ToggleLyrics();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vireon
