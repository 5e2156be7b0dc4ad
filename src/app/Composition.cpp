#include "app/Composition.h"

#include "app/FirstFrameWatcher.h"

#include <QDir>
#include <cstdio>
#include <ctime>

namespace vireon {

// The playlist window as the main window sees it.
class PlaylistWindowAdapter : public PlaylistWindow {
public:
    explicit PlaylistWindowAdapter(frmList &window) : m_window(window) {}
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
        m_window.AddMediaFile(path, true);
    }

private:
    frmList &m_window;
    bool m_loaded = false;
};

namespace {
void ReportFirstFrame() {
    if (qEnvironmentVariableIsEmpty("VIREON_STARTUP_REPORT"))
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "vireon-first-frame %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
}
} // namespace

Composition::Composition(const QString &programHome, const Settings &settings, const QString &modulePath)
    : player(modulePath.isEmpty() ? PlayerProxy::defaultModulePath() : modulePath),
      main(state, player, menu, dialogs, shell, MainWindowSettings{settings.homePage},
           CodePage(settings.codePage)),
      // The monitor follows the list control, and the list window needs the
      // monitor's timer: attach the list first.
      listWindow(state, player, listControl, (main.attachPlaylist(listControl), main.monitor().Timer1()),
                 QDir(programHome).filePath(QStringLiteral("default.lst")), CodePage(settings.codePage),
                 &main),
      lyricsWindow(&main), libraryWindow(&main),
      m_listAdapter(std::make_unique<PlaylistWindowAdapter>(listWindow)),
      m_mprisTarget(std::make_unique<MainMprisTarget>(
          main, player, listControl, state,
          [this](const QString &path) { m_listAdapter->AddAndPlay(path); })),
      mpris(*m_mprisTarget, player) {
    main.setWindows(m_listAdapter.get(), &lyricsWindow, &libraryWindow);
    main.Load(programHome);
    QObject::connect(&main, &frmMain::playbackChanged, &mpris, &Mpris::notifyChanged);
    QObject::connect(&main.monitor(), &PlaybackMonitor::rowRefreshed, &mpris, &Mpris::notifyChanged);
}

Composition::~Composition() = default;

void Composition::show() {
    // What the first frame does not need waits for it.
    m_firstFrame = std::make_unique<FirstFrameWatcher>(QList<QWidget *>{&main, &listWindow});
    QObject::connect(m_firstFrame.get(), &FirstFrameWatcher::painted, &main, [this] {
        ReportFirstFrame();
        player.start();
        mpris.registerOnBus();
    });
    main.show();
}

} // namespace vireon
