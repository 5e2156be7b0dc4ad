#pragma once

#include "core/SharedState.h"
#include "library/LibraryWindow.h"
#include "lyrics/LyricsWindow.h"
#include "playlist/PlaylistWindow.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace vireon {

class Dialogs;
class Knob;
class MediaPlayer;
class Menu;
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
class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain(SharedState &state, Transport &transport, MediaPlayer &player, Menu &menu, Dialogs &dialogs,
            Shell &shell, const Skin &skin, MainWindowSettings settings, QWidget *parent = nullptr);
    ~frmMain() override;

    // The secondary windows are the main window's children, so they are made
    // after it and handed over here.
    void setWindows(PlaylistWindow *list, LyricsWindow *lyrics, LibraryWindow *library);

    // Start-up steps after the single-instance check: folders, size, search
    // prompt, play mode from the mode menu.
    void Load(const QString &programHome);

    // The button array I1 by its index in the window's table.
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
    void clickButton(Button button); // the click of I1(button)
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

    PictureElement *I1(int index) const { return m_I1.value(index); }
    PictureElement *seekKnob() const;
    PictureElement *volumeKnob() const;
    PictureElement *seekFill() const { return m_B1; }
    PictureElement *volumeFill() const { return m_B2; }
    QLabel *Echo() const { return m_Echo; }
    QLabel *Echo1() const { return m_Echo1; }
    QLineEdit *txtKey() const { return m_txtKey; }
    QLabel *labLine() const { return m_labLine; }
    QLabel *labLrc() const { return m_labLrc; }
    PictureElement *Image1() const { return m_Image1; }
    PictureElement *Image2() const { return m_Image2; }
    PictureElement *listButton() const { return m_list; }
    PictureElement *TTT() const { return m_TTT; }
    PictureElement *holder(char set, int index) const; // '2', '3', '4': normal, pressed, hover

signals:
    void shutdownFinished();
    // The knobs changed what desktops show.
    void playbackChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildButtons();
    void buildSliders();
    void wireButtons();
    void wireSliders();
    void wireTransport();
    void showPlaylist();
    void resetFaces();
    void showStopped();
    void placeDocked();
    PictureElement *unpaintedHolder(std::function<QPixmap()> paint);
    PictureElement &face(PictureElement *holder) const;

    SharedState &m_state;
    Transport &m_transport;
    const Skin &m_skin;
    MediaPlayer &m_player;
    Menu &m_menu;
    Dialogs &m_dialogs;
    Shell &m_shell;
    MainWindowSettings m_settings;

    PlaylistWindow *m_listWindow = nullptr;
    LyricsWindow *m_lyrics = nullptr;
    LibraryWindow *m_library = nullptr;
    bool m_shutDown = false;
    bool m_savedAtShutdown = true;

    PictureElement *m_Image1 = nullptr, *m_Image2 = nullptr, *m_list = nullptr, *m_TTT = nullptr;
    PictureElement *m_B1 = nullptr, *m_B2 = nullptr;
    Knob *m_seekKnob = nullptr, *m_volumeKnob = nullptr;
    PictureElement *m_P1[4] = {}, *m_P2[4] = {}; // 0: the knob; 1..3 its normal, pressed, hover faces
    PictureElement *m_listShow[3] = {}, *m_listHide[3] = {};
    PictureElement *m_I5 = nullptr, *m_I6 = nullptr;
    QMap<int, PictureElement *> m_I1, m_I2, m_I3, m_I4;
    mutable QHash<PictureElement *, std::function<QPixmap()>> m_unpainted; // holders not painted yet
    QLabel *m_labLine = nullptr, *m_labLrc = nullptr, *m_Echo = nullptr, *m_Echo1 = nullptr;
    QLabel *m_labDown = nullptr;
    QLineEdit *m_txtKey = nullptr;
};

} // namespace vireon
