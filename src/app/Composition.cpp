// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Composition.h"

#include "app/FirstFrameWatcher.h"
#include "app/MainMprisTarget.h"
#include "library/SearchBox.h"
#include "playback/LyricsView.h"

#include "core/Logging.h"
#include "core/Sliders.h"
#include "platform/picture/PictureElement.h"
#include "platform/session/ProgramHome.h"

#include <QDir>
#include <QMenu>
#include <algorithm>
#include <cstdio>
#include <ctime>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vireon {

// The playlist window as the main window sees it: its first show loads the
// list file.
class PlaylistInterfaceAdapter : public PlaylistInterface {
public:
    explicit PlaylistInterfaceAdapter(PlaylistWindow &window) : m_window(window) {}
    QWidget *window() override { return &m_window; }
    ListControl &playlist() override { return m_window.playlist(); }
    void ensureLoaded() override {
        if (!m_window.isLoaded())
            m_window.Load();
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
    PlaylistWindow &m_window;
};

// The lyrics window as playing sees it: whether it shows, and the lyric
// editor's gate.
class LyricsWindowView : public LyricsView {
public:
    explicit LyricsWindowView(const LyricsWindow &window) : m_window(window) {}
    bool lyricsShown() const override { return m_window.isVisible(); }
    bool editorOpen() const override { return m_window.editorOpen(); }

private:
    const LyricsWindow &m_window;
};

namespace {
// The start-up benchmark reads this line; it is no diagnostic, so it goes to
// stderr as it is, outside the logging categories.
void ReportFirstFrame() {
    if (qEnvironmentVariableIsEmpty("VIREON_STARTUP_REPORT"))
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "vireon-first-frame %lld\n",
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

// Reading a long list leaves megabytes of scratch memory free in the middle of
// the heap, which glibc gives back to the system only from the heap's top: it
// would stay resident for the whole session. Handed back once, when the
// windows are up (a few milliseconds).
void ReturnFreeHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
} // namespace

Composition::Composition(const QString &programHome, const Settings &settings, const QString &modulePath)
    : m_statePath(ResolveStatePath()), m_remembered(ReadRememberedState(m_statePath)),
      m_resumePosition(settings.resumePosition),
      m_stateKeeper(
          m_statePath, m_remembered, [this] { return rememberedNow(); }, m_resumePosition, m_stateTimer),
      // Legacy texts are in the code page of the settings, else in the one the
      // old system gave the user's locale.
      m_codePage(settings.codePage.isEmpty() ? LocaleCodePageName(CharacterLocaleName()) : settings.codePage),
      m_listPrefetch(QDir(programHome).filePath(QStringLiteral("default.lst")), m_codePage),
      m_skin(settings.skinFolder),
      m_player(modulePath.isEmpty() ? PlayerProxy::defaultModulePath() : modulePath),
      m_lyricsView(std::make_unique<LyricsWindowView>(m_lyricsWindow)),
      m_transport(m_state, m_player, m_listControl, m_lyricsView.get(), m_codePage),
      m_main(m_state, m_transport, m_player, m_menu, m_dialogs, m_shell, m_skin,
             MainWindowSettings{settings.homePage}),
      m_listWindow(m_state, m_transport, m_listControl, m_listPrefetch.path(), m_codePage, m_skin, &m_main),
      m_lyricsWindow(
          m_state, m_player, m_transport.tags(),
          [this] { return m_transport.monitor().tickTimer().isActive(); },
          LyricsSettings{programHome, settings.lyricsHost, ResolveCacheFolder(), settings.lrclib,
                         settings.homePage},
          m_codePage, m_downloads, m_shell, m_skin, &m_main),
      m_libraryWindow(
          m_state, settings.libraryHost, m_codePage, m_browsers,
          [this](const HandOverSong &song) {
              m_listAdapter->ensureLoaded();
              m_listWindow.AddPlaylistRow(static_cast<int16_t>(m_listControl.ItemCount()), song.title,
                                          song.artist, QStringLiteral("00:00"), song.address, song.playNow);
          },
          m_skin, &m_main, RadioSourceFromSetting(settings.libraryRadio)),
      m_listAdapter(std::make_unique<PlaylistInterfaceAdapter>(m_listWindow)),
      m_mprisTarget(std::make_unique<MainMprisTarget>(
          m_main, m_transport, m_player, [this](const QString &path) { m_listAdapter->AddAndPlay(path); })),
      m_mpris(*m_mprisTarget, m_player), m_notifier(m_covers) {
    m_player.setTextCodePage(m_codePage);
    // Before anything plays: the engine takes them when its module loads.
    m_player.setOptions(PlayerOptions{settings.replayGain, settings.soundDevice});
    m_main.setWindows(m_listAdapter.get(), &m_lyricsWindow, &m_libraryWindow);
    m_listWindow.setMenus(
        {m_menu.addMenu(), m_menu.removeMenu(), m_menu.sortMenu(), m_menu.modeMenu(), m_menu.syncMenu()},
        m_dialogs, settings.libraryHost);
    m_listWindow.setPrefetch(&m_listPrefetch);
    QObject::connect(&m_listWindow, &PlaylistWindow::rowActivated, &m_transport, &Transport::activateRow);
    // Desktops show the play mode, however it was chosen.
    QObject::connect(&m_transport, &Transport::playModeChanged, &m_mpris, &Mpris::notifyChanged);
    m_main.Load(programHome);
    applyRememberedState();
    keepRememberedState();
    new SearchBox(m_main.searchBox(), m_libraryWindow); // a child of the box it serves

    PlaybackMonitor &monitor = m_transport.monitor();
    QObject::connect(&monitor, &PlaybackMonitor::lyricStep, &m_main,
                     [this](double clock) { m_lyricsWindow.lyricStep(clock); });
    QObject::connect(&monitor, &PlaybackMonitor::hideEditor, &m_main,
                     [this] { m_lyricsWindow.hideEditor(); });
    QObject::connect(&m_transport, &Transport::trackStarted, &m_lyricsWindow,
                     [this] { m_lyricsWindow.trackStarted(); });

    QObject::connect(&m_transport, &Transport::playbackChanged, &m_mpris, &Mpris::notifyChanged);
    QObject::connect(&m_main, &MainWindow::playbackChanged, &m_mpris, &Mpris::notifyChanged);
    QObject::connect(&monitor, &PlaybackMonitor::rowRefreshed, &m_mpris, &Mpris::notifyChanged);
    // Rows added, sorted, moved or removed: whether there is anything to play
    // may change.
    QObject::connect(&m_listControl, &ListControl::rowsEdited, &m_mpris, &Mpris::notifyChanged);
    // Every seek of the user's is announced, not only those asked over D-Bus.
    QObject::connect(&m_transport, &Transport::seeked, &m_mpris, &Mpris::notifySeeked);

    // Covers for desktops; a notification when a track starts, with the
    // media's own texts; the tray's tip names what plays.
    m_mpris.setArtUrlSource([this](const QString &location) { return m_covers.artUrlOf(location); });
    QObject::connect(&m_covers, &CoverLookup::found, &m_mpris, &Mpris::notifyChanged);
    m_notifier.setEnabled(settings.notify);
    QObject::connect(&monitor, &PlaybackMonitor::rowRefreshed, &m_notifier, [this] {
        const TrackMeta track = m_mprisTarget->currentTrack();
        m_notifier.trackStarted({track.location, track.title, track.artist, track.album});
    });
    monitor.setDisplayed(m_presence.displayed());
    QObject::connect(&m_presence, &ScreenPresence::displayedChanged, &monitor,
                     &PlaybackMonitor::setDisplayed);
    QObject::connect(&m_transport, &Transport::playbackChanged, &m_main, [this] { showTrackInTray(); });
    QObject::connect(&m_player, &MediaPlayer::playStateChanged, &m_main, [this] { showTrackInTray(); });
    QObject::connect(&monitor, &PlaybackMonitor::rowRefreshed, &m_main, [this] { showTrackInTray(); });
    // A station that tells what it plays now: that title, with the station's
    // name beside it, in the bubble and the tray's tip.
    QObject::connect(&m_player, &MediaPlayer::streamTitleChanged, &m_main, [this](const QString &now) {
        const TrackMeta station = m_mprisTarget->currentTrack();
        if (now.isEmpty() || station.location != m_player.URL())
            return;
        m_notifier.trackStarted({station.location, now, station.title, QString()});
        showTrackInTray();
    });
}

Composition::~Composition() = default;

void Composition::applyRememberedState() {
    // The mode's one source (the menu's check mark and MPRIS follow it);
    // the volume through the knob, so what it shows is what plays.
    if (m_remembered.playMode)
        m_transport.setPlayMode(*m_remembered.playMode);
    // Nothing remembered: the player takes the level the knob starts at.
    m_main.setVolumePercent(
        m_remembered.volume.value_or(std::min(volume::VolumeFor(m_main.volumeKnob()->twipsLeft()), 100)));
    if (m_remembered.mute)
        m_player.setMute(*m_remembered.mute);
}

void Composition::applyRememberedRow() {
    m_listAdapter->ensureLoaded();
    if (!m_remembered.currentRow)
        return;
    const int row = *m_remembered.currentRow;
    if (row >= m_listControl.ItemCount())
        return; // the list has changed since: start from the top, as always
    m_transport.setCurrentRow(row);
    if (m_resumePosition && m_remembered.position > 0 && m_transport.startRow(row)) {
        m_transport.monitor().tickTimer().start();
        // A position can be set only once the media is open and playing.
        const double position = m_remembered.position;
        auto *once = new QObject(&m_main);
        QObject::connect(&m_player, &MediaPlayer::playStateChanged, once, [this, once, position](int state) {
            if (state != MediaPlayer::Playing)
                return;
            if (position < m_player.duration())
                m_player.setCurrentPosition(position);
            once->deleteLater();
        });
    }
}

RememberedState Composition::rememberedNow() const {
    RememberedState now;
    now.volume = m_player.volume();
    now.mute = m_player.mute();
    now.playMode = m_transport.playMode();
    now.currentRow = std::max<int>(m_transport.currentRow(), 0);
    const int playState = m_player.playState();
    if (playState == MediaPlayer::Playing || playState == MediaPlayer::Paused)
        now.position = m_player.currentPosition();
    return now;
}

// Written soon after each change, not only at the end: a crash, kill -9 or a
// power cut would otherwise lose a whole session's volume, mode and row.
void Composition::keepRememberedState() {
    const auto changed = [this] { m_stateKeeper.noteChange(); };
    QObject::connect(&m_main, &MainWindow::playbackChanged, &m_main, changed); // the knobs, mute
    QObject::connect(&m_transport, &Transport::playModeChanged, &m_main, changed);
    // Starts, pauses, stops and rows moved: the current row may be another.
    QObject::connect(&m_transport, &Transport::playbackChanged, &m_main, changed);
    QObject::connect(&m_listControl, &ListControl::rowsEdited, &m_main, changed);
    QObject::connect(&m_player, &MediaPlayer::playStateChanged, &m_main,
                     [this](int state) { m_stateKeeper.notePlaying(state == MediaPlayer::Playing); });
    // Every way the program ends passes the main window's shutdown.
    QObject::connect(&m_main, &MainWindow::shutdownFinished, &m_main, [this] {
        QString error;
        if (!m_stateKeeper.writeFinal(&error))
            qCWarning(lcApp).noquote()
                << "cannot keep the volume and play mode in" << m_statePath << ":" << error;
    });
}

void Composition::open(const OpenRequest &request) {
    if (request.items.isEmpty())
        return;
    m_listAdapter->ensureLoaded();
    QList<PlaylistWindow::Location> locations;
    for (const OpenItem &item : request.items) {
        using Kind = PlaylistWindow::Location::Kind;
        switch (item.kind) {
        case OpenItem::Kind::File:
        case OpenItem::Kind::Address:
            locations.append({Kind::Entry, item.location});
            break;
        case OpenItem::Kind::Folder:
            locations.append({Kind::Folder, item.location});
            break;
        case OpenItem::Kind::ListFile:
            locations.append({Kind::ListFile, item.location});
            break;
        }
    }
    m_listWindow.addLocations(locations, !request.enqueue);
}

void Composition::show() {
    // What the first frame does not need waits for it.
    m_firstFrame = std::make_unique<FirstFrameWatcher>(QList<QWidget *>{&m_main, &m_listWindow});
    QObject::connect(m_firstFrame.get(), &FirstFrameWatcher::painted, &m_main, [this] {
        ReportFirstFrame();
        addTray();
        m_mpris.registerOnBus();
        m_notifier.useBus(QDBusConnection::sessionBus());
        m_covers.pruneStore();
        ReturnFreeHeap();
    });
    m_main.show();
    applyRememberedRow();
}

// The tray icon goes up after the first frame, so its menu, icon and session
// bus connection are made then too: before it shows, the tray does nothing.
void Composition::addTray() {
    m_tray = std::make_unique<Tray>(m_main);
    // The tray menu runs what the buttons run.
    QObject::connect(m_tray.get(), &Tray::playPauseRequested, &m_transport, &Transport::playPause);
    QObject::connect(m_tray.get(), &Tray::previousRequested, &m_transport,
                     [this] { m_transport.PlayTrack(Direction::Previous); });
    QObject::connect(m_tray.get(), &Tray::nextRequested, &m_transport,
                     [this] { m_transport.PlayTrack(Direction::Next); });
    QObject::connect(m_tray.get(), &Tray::quitRequested, &m_main, &QWidget::close);
    showTrackInTray();
    m_tray->AddTrayIcon();
}

void Composition::showTrackInTray() {
    if (!m_tray)
        return;
    const TrackMeta track = m_mprisTarget->currentTrack();
    const bool playing = m_mpris.playbackStatus() != QStringLiteral("Stopped");
    const QString now = track.location == m_player.URL() ? m_player.streamTitle() : QString();
    if (!now.isEmpty())
        m_tray->showTrack(playing ? now : QString(), track.title);
    else
        m_tray->showTrack(playing ? track.title : QString(), track.artist);
}

} // namespace vireon
