#include "app/Application.h"

#include "app/FirstFrameWatcher.h"
#include "app/MainMprisTarget.h"
#include "app/Menu.h"
#include "app/frmMain.h"
#include "common/CodePage.h"
#include "desktop/Mpris.h"
#include "library/frmNet.h"
#include "lyrics/frmLrc.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/list/TreeListControl.h"
#include "platform/player/PlayerProxy.h"
#include "platform/session/ProgramHome.h"
#include "platform/session/Settings.h"
#include "platform/session/SingleInstance.h"
#include "platform/session/StartupOptions.h"
#include "platform/session/UnixSignalWatcher.h"
#include "playlist/PathNames.h"
#include "playlist/frmList.h"
#include "common/PathText.h"
#include "mediainfo/MediaInfo.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace vireon {

namespace {

// The playlist window as the main window sees it.
class PlaylistWindowAdapter : public PlaylistWindow {
public:
    PlaylistWindowAdapter(frmList &window, CodePage codePage) : m_window(window), m_codePage(std::move(codePage)) {}
    QWidget *window() override { return &m_window; }
    ListControl &playlist() override { return m_window.playlist(); }
    void ensureLoaded() override {
        if (!m_loaded) {
            m_loaded = true;
            m_window.Load();
        }
    }
    void AddMediaFile(const QString &path) override { m_window.AddMediaFile(path); }
    bool SavePlaylistFile(QString *errorText) override { return m_window.SavePlaylistFile(errorText); }
    // A row for a file or address, started at once, as a row handed over
    // with its play flag is.
    void AddAndPlay(const QString &path) {
        ensureLoaded();
        QString title = FileNameOf(path), artist;
        if (!HasScheme(path)) {
            TrackInfo info;
            info.Path = path;
            if (ReadMediaInfo(info, m_codePage)) {
                title = info.Title;
                artist = info.Artist;
            }
        }
        const int count = m_window.playlist().ItemCount();
        m_window.AddPlaylistRow(static_cast<int16_t>(std::min(count, 32767)), title, artist,
                                QStringLiteral("00:00"), path, true);
    }

private:
    frmList &m_window;
    CodePage m_codePage;
    bool m_loaded = false;
};

// Docked windows must be placed by the program, which Wayland does not allow:
// use XWayland when an X display is there. Qt WebEngine needs its sandbox off
// only when running as root (tests, CI).
void PrepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void ReportFirstFrame() {
    if (qEnvironmentVariableIsEmpty("VIREON_STARTUP_REPORT"))
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "vireon-first-frame %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
}

} // namespace

int RunApplication(int argc, char **argv) {
    PrepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vireon"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vireon"));

    const StartupOptions options = ParseCommandLine(app.arguments().mid(1));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "vireon: %s\n", options.error.toLocal8Bit().constData());
        return 2;
    }
    const QString home = ResolveProgramHome(options);

    // A second start hands its command line to the running one and ends.
    SingleInstance instance(home);
    if (!instance.tryBecomePrimary()) {
        instance.handOver(options.rest);
        return 0;
    }

    const Settings settings = ReadSettings(ResolveConfigPath(options));
    const CodePage codePage(settings.codePage);

    SharedState state;
    PlayerProxy player;
    Menu menu;
    QtDialogs dialogs;
    DesktopShell shell;

    frmMain main(state, player, menu, dialogs, shell, MainWindowSettings{settings.homePage}, codePage);
    TreeListControl listControl;
    main.attachPlaylist(listControl);
    frmList listWindow(state, player, listControl, main.monitor().Timer1(),
                       QDir(home).filePath(QStringLiteral("default.lst")), codePage, &main);
    PlaylistWindowAdapter listAdapter(listWindow, codePage);
    frmLrc lyricsWindow(&main);
    frmNet libraryWindow(&main);
    main.setWindows(&listAdapter, &lyricsWindow, &libraryWindow);
    main.Load(home);

    // Logout and termination signals run the same shutdown as the close
    // button, so no rows are lost; only they report a failure on stderr.
    UnixSignalWatcher signals;
    QObject::connect(&signals, &UnixSignalWatcher::quitRequested, &main,
                     [&main] { main.Shutdown(frmMain::CloseReason::Session); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &main,
                     [&main](QSessionManager &) { main.Shutdown(frmMain::CloseReason::Session); });
    QObject::connect(&main, &frmMain::shutdownFinished, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    // Desktops, media keys and playerctl drive the same buttons.
    MainMprisTarget mprisTarget(main, player, listControl, state,
                                [&listAdapter](const QString &path) { listAdapter.AddAndPlay(path); });
    Mpris mpris(mprisTarget, player);
    QObject::connect(&main, &frmMain::playbackChanged, &mpris, &Mpris::notifyChanged);
    QObject::connect(&main.monitor(), &PlaybackMonitor::rowRefreshed, &mpris, &Mpris::notifyChanged);

    // What the first frame does not need waits for it.
    FirstFrameWatcher firstFrame({&main, &listWindow});
    QObject::connect(&firstFrame, &FirstFrameWatcher::painted, &main, [&] {
        ReportFirstFrame();
        player.start();
        mpris.registerOnBus();
    });

    main.show();
    const int status = app.exec();
    main.Shutdown(frmMain::CloseReason::Session); // a quit that came another way
    return status;
}

} // namespace vireon
