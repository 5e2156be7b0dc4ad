// SPDX-License-Identifier: GPL-3.0-or-later
// The transport buttons of the main window, their faces, and track starts.
#include "mainwindow/MainWindow.h"

#include "list/MediaRow.h"
#include "mainwindow/Knob.h"
#include "mainwindow/MainButtons.h"
#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/picture/PictureElement.h"
#include "playback/Transport.h"
#include "skin/WindowDocking.h"

#include <QMouseEvent>

namespace vireon {

// Only Mute and the window cases act here; track commands go to m_transport. Mute flips the player
// directly, so this case emits playbackChanged itself.
void MainWindow::clickButton(Button button) {
    switch (button) {
    case Button::Mute:
        m_player.setMute(!m_player.mute());
        Q_EMIT playbackChanged();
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
        // The null check encloses the dialog too, so without a list window no file is asked for.
        if (m_listWindow)
            m_listWindow->AddMediaFile(
                m_dialogs.getOpenFileName(this, tr("添加单个音乐文件"), MediaFileFilterText()));
        break;
    case Button::Close:
        close();
        break;
    case Button::Search:
        if (m_library)
            m_library->search(m_searchBox->text());
        break;
    case Button::Minimise:
        // The other windows go with it (changeEvent) and come back with it.
        showMinimized();
        break;
    case Button::Unused:
        break;
    }
}

// Showing loads the list first and docks the window after show(); hiding does neither.
// showPlaylistButton() comes after both branches, when the new visibility is already in place.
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
    showPlaylistButton();
}

void MainWindow::ToggleLyrics() {
    if (m_lyrics)
        m_lyrics->window()->setVisible(!m_lyrics->window()->isVisible());
}

void MainWindow::ToggleLibrary() {
    if (m_library)
        m_library->window()->setVisible(!m_library->window()->isVisible());
}

// A move over the main window's background puts every face back to normal.
void MainWindow::resetFaces() {
    for (SkinButton *button : m_buttons)
        button->showLook(SkinButton::Look::Normal);
    // A braced list in a range-for needs one element type, hence the casts of the knobs to
    // SkinButton.
    for (SkinButton *control :
         {m_playlistButton, static_cast<SkinButton *>(m_seekKnob), static_cast<SkinButton *>(m_volumeKnob)})
        control->showLook(SkinButton::Look::Normal);
    // Has to come last: the loop above has just set the playlist button to Normal as well.
    showPlaylistButton();
}

void MainWindow::wireButtons() {
    // spec.index serves both as the Button value and as the position in m_buttons, so the table,
    // the enum and the array must agree.
    for (const MainButtonSpec &spec : kMainButtons) {
        const auto id = static_cast<Button>(spec.index);
        SkinButton *button = m_buttons[spec.index];
        connect(button, &PictureElement::clicked, this, [this, id] { clickButton(id); });
        // spec is captured by value because the handler runs long after this loop has ended.
        connect(button, &PictureElement::mouseDown, this,
                [this, spec](Qt::MouseButton b, Qt::MouseButtons, QPointF) {
                    if (b != Qt::LeftButton)
                        return;
                    // prepare() comes before the openState() test, so the test sees whatever state
                    // the preparation has reached. Both happen on the press, not in clickButton().
                    if (spec.loadsPlayer)
                        m_player.prepare();
                    if (spec.echoesOnPlayButton && m_player.openState() == MediaPlayer::MediaOpen)
                        m_buttons[int(Button::PlayPause)]->showLook(SkinButton::Look::Pressed);
                });
    }

    connect(m_playlistButton, &PictureElement::clicked, this, &MainWindow::TogglePlaylist);
    connect(m_orderSwitch, &PictureElement::clicked, this, [this] {
        // The order is flipped first and then read back, so the switch follows the transport: when
        // sequentialOrder() is now false, the switch shows as toggled.
        m_transport.toggleOrder();
        m_orderSwitch->setToggled(!m_transport.sequentialOrder());
    });

    connect(m_aboutIcon, &PictureElement::clicked, this, [this] {
        // A homepage made only of spaces counts as unset, and the click does nothing.
        if (!m_settings.homepage.trimmed().isEmpty())
            m_shell.openUrl(m_settings.homepage.trimmed());
    });
    // The two labels have no click connection; without these filters eventFilter() would not see
    // their mouse releases.
    m_libraryLabel->installEventFilter(this);
    m_lyricsLabel->installEventFilter(this);

    // The background drags the window (first), then puts every face back to
    // normal and brings the docked windows along.
    ConnectWindowDrag(*m_background, *this, m_state);
    // Qt runs slots in connection order, so this must stay after ConnectWindowDrag();
    // placeDocked() then works from the position the drag has just set.
    connect(m_background, &PictureElement::mouseMove, this, [this](Qt::MouseButtons, QPointF) {
        resetFaces();
        placeDocked();
    });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    // The type is tested before the cast, as only mouse events may be cast to QMouseEvent.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_libraryLabel)
            ToggleLibrary();
        else if (watched == m_lyricsLabel)
            ToggleLyrics();
    }
    // Releases that toggled a window are passed on too, so the labels still receive them.
    return QWidget::eventFilter(watched, event);
}

} // namespace vireon
