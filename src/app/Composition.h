// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FirstUseDownloads.h"
#include "app/ScreenPresence.h"
#include "core/CodePage.h"
#include "core/SharedState.h"
#include "desktop/CoverLookup.h"
#include "desktop/Mpris.h"
#include "desktop/TrackNotifier.h"
#include "desktop/Tray.h"
#include "library/LibraryWindow.h"
#include "list/ListFileRead.h"
#include "lyrics/LyricsWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PopupMenus.h"
#include "platform/browser/BrowserLoader.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/list/TreeListControl.h"
#include "platform/player/PlayerProxy.h"
#include "platform/session/OpenRequest.h"
#include "platform/session/RememberedState.h"
#include "platform/session/RememberedStateKeeper.h"
#include "platform/session/Settings.h"
#include "playback/Transport.h"
#include "playlist/PlaylistWindow.h"
#include "skin/Skin.h"

#include <memory>

namespace vireon {

class FirstFrameWatcher;
class LyricsWindowView;
class MainMprisTarget;
class PlaylistInterfaceAdapter;

// Everything the running player is made of, built and wired in one place:
// the shared state, the backends, the playback objects, the windows, the
// desktop's view of them. Members are built in the order they are declared.
class Composition {
public:
    // modulePath: the player module; empty: the one beside the executable.
    Composition(const QString &programHome, const Settings &settings, const QString &modulePath = QString());
    ~Composition();

    // Shows the windows; after their first frame the player module loads and
    // the program registers on the session bus.
    void show();

    // Files, folders and addresses of a command line (this one's or a second
    // start's): added as the add commands add them; unless enqueued, the
    // first new row starts as an activated row does.
    void open(const OpenRequest &request);

    // For the program's start-up and for tests.
    SharedState &state() { return m_state; }
    PlayerProxy &player() { return m_player; }
    Transport &transport() { return m_transport; }
    MainWindow &main() { return m_main; }
    LyricsWindow &lyricsWindow() { return m_lyricsWindow; }
    TreeListControl &listControl() { return m_listControl; }
    PlaylistWindow &listWindow() { return m_listWindow; }
    Mpris &mpris() { return m_mpris; }
    PopupMenus &menu() { return m_menu; }
    Tray *tray() { return m_tray.get(); } // null until the first frame is up

private:
    void addTray();
    void showTrackInTray();
    // The remembered volume, mute and play mode go to the knob, the player
    // and the mode menu before the first frame; the row once the list is in.
    void applyRememberedState();
    void applyRememberedRow();
    // What the state file would hold now.
    RememberedState rememberedNow() const;
    // Tells the keeper of every change it keeps.
    void keepRememberedState();

    SharedState m_state;
    const QString m_statePath;
    const RememberedState m_remembered; // as the last session left it
    const bool m_resumePosition;
    QtAutosaveTimer m_stateTimer;
    RememberedStateKeeper m_stateKeeper;
    // The settings reader has already refused a code page it does not know.
    const CodePage m_codePage;
    // The list file is read while the windows are built.
    ListFilePrefetch m_listPrefetch;
    Skin m_skin;
    PlayerProxy m_player;
    QtDialogs m_dialogs;
    DesktopShell m_shell;
    FirstUseDownloads m_downloads;
    TreeListControl m_listControl;
    // The lyrics window as playing sees it; it asks the window, which is
    // made further down, only when playing needs an answer.
    std::unique_ptr<LyricsWindowView> m_lyricsView;
    Transport m_transport;
    PopupMenus m_menu;
    MainWindow m_main;
    std::unique_ptr<Tray> m_tray; // made when the first frame is up
    PlaylistWindow m_listWindow;
    LyricsWindow m_lyricsWindow;
    BrowserLoader m_browsers;
    LibraryWindow m_libraryWindow;
    std::unique_ptr<PlaylistInterfaceAdapter> m_listAdapter;
    ScreenPresence m_presence; // the monitor ticks slower with nothing on screen
    std::unique_ptr<MainMprisTarget> m_mprisTarget;
    Mpris m_mpris;
    CoverLookup m_covers;
    TrackNotifier m_notifier;
    std::unique_ptr<FirstFrameWatcher> m_firstFrame;
};

} // namespace vireon
