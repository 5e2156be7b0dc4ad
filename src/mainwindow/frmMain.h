#pragma once

#include "playback/PlaybackMonitor.h"
#include "core/SharedState.h"
#include "core/TrackSelection.h"
#include "core/CodePage.h"
#include "library/LibraryWindow.h"
#include "lyrics/LyricsWindow.h"
#include "playlist/PlaylistWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QWidget>

namespace vireon {

class Dialogs;
class ListControl;
class MediaPlayer;
class Menu;
class PictureElement;
class Shell;

struct MainWindowSettings {
    QString homepage;
};

// The main window: transport buttons, sliders, status line and time, the
// labels that toggle the lyrics and library windows.
class frmMain : public QWidget, public MonitorView {
    Q_OBJECT
public:
    frmMain(SharedState &state, MediaPlayer &player, Menu &menu, Dialogs &dialogs, Shell &shell,
            MainWindowSettings settings, CodePage codePage, QWidget *parent = nullptr);
    ~frmMain() override;

    // The playlist's rows, which the monitor follows; before setWindows.
    void attachPlaylist(ListControl &playlist);
    void setWindows(PlaylistWindow *list, LyricsWindow *lyrics, LibraryWindow *library);

    // Start-up steps after the single-instance check: folders, size, search
    // prompt, play mode from the mode menu.
    void Load(const QString &programHome);

    void PlayTrack(int direction);
    void clickButton(int index); // the click of I1(index)
    // Moves the volume knob to a level 0..100 and sets it, as a drag would.
    void setVolumePercent(int percent);
    void TogglePlaylist();
    void ToggleLyrics();
    void ToggleLibrary();

    enum class CloseReason { User, Session };
    // Writes the list file, closes the other windows and ends the program.
    // Runs once; later calls do nothing.
    void Shutdown(CloseReason reason);

    PlaybackMonitor &monitor() { return *m_monitor; }
    PictureElement *I1(int index) const { return m_I1.value(index); }
    PictureElement *seekKnob() const { return m_P1[0]; }
    PictureElement *volumeKnob() const { return m_P2[0]; }
    PictureElement *seekFill() const { return m_B1; }
    PictureElement *volumeFill() const { return m_B2; }
    QLabel *Echo() const { return m_Echo; }
    QLabel *Echo1() const { return m_Echo1; }
    QLineEdit *txtKey() const { return m_txtKey; }
    QListWidget *List1() const { return m_List1; }
    QLabel *labLine() const { return m_labLine; }
    QLabel *labLrc() const { return m_labLrc; }
    PictureElement *Image1() const { return m_Image1; }
    PictureElement *Image2() const { return m_Image2; }
    PictureElement *listButton() const { return m_list; }
    PictureElement *TTT() const { return m_TTT; }
    PictureElement *holder(char set, int index) const; // '2', '3', '4': normal, pressed, hover
    int KnobGrabX = 0;

    // MonitorView
    void setStatusText(const QString &text) override;
    void setTimeText(const QString &text) override;
    void setSeekKnobLeft(double twips) override;
    void setSeekFillWidth(double twips) override;
    bool lyricsVisible() const override;
    void lyricStep(double clock) override;
    bool editorOpen() const override;
    void hideEditor() override;

signals:
    void shutdownFinished();
    // A track was started, or the knobs changed what desktops show.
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
    void showPlaylist();
    void playPause();
    void stopPlayback();
    void startRow(int row);
    void resetFaces();
    void placeDocked();

    SharedState &m_state;
    MediaPlayer &m_player;
    Menu &m_menu;
    Dialogs &m_dialogs;
    Shell &m_shell;
    MainWindowSettings m_settings;
    CodePage m_codePage;
    ShuffleOrder m_shuffle;
    int m_shuffleRows = 0;
    PlaybackMonitor *m_monitor = nullptr;

    PlaylistWindow *m_listWindow = nullptr;
    LyricsWindow *m_lyrics = nullptr;
    LibraryWindow *m_library = nullptr;
    bool m_shutDown = false;

    PictureElement *m_Image1 = nullptr, *m_Image2 = nullptr, *m_list = nullptr, *m_TTT = nullptr;
    PictureElement *m_B1 = nullptr, *m_B2 = nullptr;
    PictureElement *m_P1[4] = {}, *m_P2[4] = {};
    PictureElement *m_listShow[3] = {}, *m_listHide[3] = {};
    PictureElement *m_I5 = nullptr, *m_I6 = nullptr;
    QMap<int, PictureElement *> m_I1, m_I2, m_I3, m_I4;
    QLabel *m_labLine = nullptr, *m_labLrc = nullptr, *m_Echo = nullptr, *m_Echo1 = nullptr;
    QLabel *m_labDown = nullptr;
    QLineEdit *m_txtKey = nullptr;
    QListWidget *m_List1 = nullptr;
    QPoint m_dragOffset;
};

} // namespace vireon
