// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SharedState.h"
#include "library/LibraryInterface.h"
#include "lyrics/LyricsInterface.h"
#include "playlist/PlaylistInterface.h"
#include "skin/SkinButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QWidget>

namespace vireon {

class Dialogs;
class Knob;
class MediaPlayer;
class PopupMenus;
class PictureElement;
class Shell;
class Skin;
class Transport;

struct MainWindowSettings {
    QString homepage;
};

// The main window: transport buttons, sliders, status line and time, the
// labels that toggle the lyrics and library windows. What its buttons do is
// the transport's; the window shows it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(SharedState &state, Transport &transport, MediaPlayer &player, PopupMenus &menu,
               Dialogs &dialogs, Shell &shell, const Skin &skin, MainWindowSettings settings,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // The secondary windows are the main window's children, so they are made
    // after it and handed over here.
    void setWindows(PlaylistInterface *list, LyricsInterface *lyrics, LibraryInterface *library);

    // Start-up steps after the single-instance check: folders, size, search
    // prompt, play mode from the mode menu.
    void Load(const QString &programHome);

    // The button array button by its index in the window's table.
    enum class Button : int {
        Mute = 0,
        Previous = 1,
        PlayPause = 2,
        Stop = 4,
        Next = 5,
        AddFile = 6,
        Close = 8,
        Search = 9,
        Minimise = 10,
        Unused = 11,
    };
    void clickButton(Button button); // the click of button(button)
    // Moves the volume knob to a level 0..100 and sets it, as a drag would.
    void setVolumePercent(int percent);
    void TogglePlaylist();
    void ToggleLyrics();
    void ToggleLibrary();

    enum class CloseReason { User, Session };
    // Writes the list file, closes the other windows and ends the program.
    // Runs once; later calls do nothing. False when the list could not be
    // written.
    bool Shutdown(CloseReason reason);
    bool savedAtShutdown() const { return m_savedAtShutdown; }

    SkinButton *button(int index) const { return m_buttons.value(index); }
    SkinButton *seekKnob() const;
    SkinButton *volumeKnob() const;
    PictureElement *seekFill() const { return m_seekFill; }
    PictureElement *seekBar() const { return m_seekBar; }
    PictureElement *volumeFill() const { return m_volumeFill; }
    QLabel *timeLabel() const { return m_timeLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    QLineEdit *searchBox() const { return m_searchBox; }
    QLabel *libraryLabel() const { return m_libraryLabel; }
    QLabel *lyricsLabel() const { return m_lyricsLabel; }
    PictureElement *background() const { return m_background; }
    PictureElement *aboutIcon() const { return m_aboutIcon; }
    SkinButton *playlistButton() const { return m_playlistButton; }
    SkinButton *orderSwitch() const { return m_orderSwitch; }

Q_SIGNALS:
    void shutdownFinished();
    // The knobs or the mute button changed what desktops show or the next
    // start remembers.
    void playbackChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void buildControls();
    void buildButtons();
    void buildSliders();
    void wireButtons();
    void wireSliders();
    void wireTransport();
    void wireKeys();
    bool canSeek() const;
    void seekBy(double seconds);
    void seekToKnob(double left);
    void showSeekKnob(double left);
    void showPlaylist();
    void showPlaylistButton();
    void resetFaces();
    void showStopped();
    void placeDocked();
    QList<QWidget *> secondaryWindows() const;
    void hideWithMainWindow();
    void bringBackHidden();

    SharedState &m_state;
    Transport &m_transport;
    const Skin &m_skin;
    MediaPlayer &m_player;
    PopupMenus &m_menu;
    Dialogs &m_dialogs;
    Shell &m_shell;
    MainWindowSettings m_settings;

    PlaylistInterface *m_listWindow = nullptr;
    LyricsInterface *m_lyrics = nullptr;
    LibraryInterface *m_library = nullptr;
    bool m_shutDown = false;
    bool m_savedAtShutdown = true;

    PictureElement *m_background = nullptr, *m_aboutIcon = nullptr;
    PictureElement *m_seekFill = nullptr, *m_volumeFill = nullptr;
    PictureElement *m_seekBar = nullptr; // the groove the seek knob runs on: a click seeks
    SkinButton *m_playlistButton = nullptr, *m_orderSwitch = nullptr;
    Knob *m_seekKnob = nullptr, *m_volumeKnob = nullptr;
    QMap<int, SkinButton *> m_buttons;
    // The other windows that were shown when the main window was minimised
    // or hidden: they come back with it.
    QList<QWidget *> m_hiddenWithMain;
    bool m_shownOnce = false;
    QLabel *m_libraryLabel = nullptr, *m_lyricsLabel = nullptr, *m_timeLabel = nullptr,
           *m_statusLabel = nullptr;
    QLabel *m_downloadsLabel = nullptr;
    QLineEdit *m_searchBox = nullptr;
};

} // namespace vireon
