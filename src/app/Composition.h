#pragma once

#include "app/MainMprisTarget.h"
#include "mainwindow/Menu.h"
#include "core/SharedState.h"
#include "mainwindow/frmMain.h"
#include "core/CodePage.h"
#include "desktop/Mpris.h"
#include "library/frmNet.h"
#include "lyrics/frmLrc.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/list/TreeListControl.h"
#include "platform/player/PlayerProxy.h"
#include "platform/session/Settings.h"
#include "playlist/frmList.h"

#include <memory>

namespace vireon {

class FirstFrameWatcher;
class PlaylistWindowAdapter;

// Everything the running player is made of, built and wired in one place.
// Members are declared in the order they are built.
class Composition {
public:
    // modulePath: the player module; empty: the one beside the executable.
    Composition(const QString &programHome, const Settings &settings, const QString &modulePath = QString());
    ~Composition();

    // Shows the windows; after their first frame the player module loads and
    // the program registers on the session bus.
    void show();

    SharedState state;
    PlayerProxy player;
    Menu menu;
    QtDialogs dialogs;
    DesktopShell shell;
    frmMain main;
    TreeListControl listControl;
    frmList listWindow;
    frmLrc lyricsWindow;
    frmNet libraryWindow;

private:
    std::unique_ptr<PlaylistWindowAdapter> m_listAdapter;
    std::unique_ptr<MainMprisTarget> m_mprisTarget;

public:
    Mpris mpris;

private:
    std::unique_ptr<FirstFrameWatcher> m_firstFrame;
};

} // namespace vireon
