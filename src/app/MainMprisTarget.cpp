#include "app/MainMprisTarget.h"

#include "mainwindow/MainWindow.h"
#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"
#include "playback/Transport.h"

#include <QStringList>
#include <algorithm>

namespace vireon {

namespace {
// "mm:ss" or "h:mm:ss" back to seconds; 0 when it is not such a text.
double SecondsOf(const QString &clock) {
    double total = 0;
    for (const QString &part : clock.split(u':')) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok)
            return 0;
        total = total * 60 + n;
    }
    return total;
}
} // namespace

MainMprisTarget::MainMprisTarget(MainWindow &main, Transport &transport, MediaPlayer &player,
                                 ListControl &playlist, SharedState &state, OpenFn open, ModeFn chooseMode)
    : m_main(main), m_transport(transport), m_player(player), m_playlist(playlist), m_state(state),
      m_open(std::move(open)), m_chooseMode(std::move(chooseMode)) {}

void MainMprisTarget::setPlayMode(PlayMode mode) {
    if (m_chooseMode)
        m_chooseMode(mode);
}

void MainMprisTarget::PlayPause() { m_transport.playPause(); }
void MainMprisTarget::Stop() { m_transport.stop(); }
void MainMprisTarget::Next() { m_transport.PlayTrack(Direction::Next); }
void MainMprisTarget::Previous() { m_transport.PlayTrack(Direction::Previous); }

void MainMprisTarget::SeekTo(double seconds) {
    // As a drop of the seek knob: only while playing, clamped to the track.
    if (m_player.playState() != MediaPlayer::Playing)
        return;
    m_player.setCurrentPosition(std::clamp(seconds, 0.0, std::max(0.0, m_player.duration())));
}

void MainMprisTarget::SetVolumePercent(int percent) { m_main.setVolumePercent(percent); }

void MainMprisTarget::OpenUri(const QString &pathOrAddress) {
    if (m_open)
        m_open(pathOrAddress);
}

// A failed open is followed by the monitor while it still has a retry or the
// skip to make.
bool MainMprisTarget::startPending() const {
    return m_player.playState() == MediaPlayer::Ready && m_transport.monitor().tickTimer().isActive();
}

void MainMprisTarget::Raise() {
    m_main.showNormal();
    m_main.raise();
    m_main.activateWindow();
}

void MainMprisTarget::Quit() { m_main.close(); }

TrackMeta MainMprisTarget::currentTrack() const {
    TrackMeta meta;
    const int row = m_state.CurrentIndex;
    if (m_player.URL().isEmpty() || row < 0 || row >= m_playlist.ItemCount())
        return meta;
    meta.row = row;
    meta.title = m_playlist.CellText(row, Column::Title);
    meta.artist = m_playlist.CellText(row, Column::Artist);
    meta.location = m_playlist.CellText(row, Column::Path);
    meta.lengthSeconds = SecondsOf(m_playlist.CellText(row, Column::Time));
    return meta;
}

} // namespace vireon
