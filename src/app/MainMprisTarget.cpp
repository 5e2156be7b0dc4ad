#include "app/MainMprisTarget.h"

#include "mainwindow/frmMain.h"
#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"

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

MainMprisTarget::MainMprisTarget(frmMain &main, MediaPlayer &player, ListControl &playlist,
                                 SharedState &state, OpenFn open)
    : m_main(main), m_player(player), m_playlist(playlist), m_state(state), m_open(std::move(open)) {}

void MainMprisTarget::PlayPause() { m_main.clickButton(2); }
void MainMprisTarget::Stop() { m_main.clickButton(4); }
void MainMprisTarget::Next() { m_main.PlayTrack(2); }
void MainMprisTarget::Previous() { m_main.PlayTrack(1); }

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
    meta.title = m_playlist.CellText(row, 2);
    meta.artist = m_playlist.CellText(row, 4);
    meta.location = m_playlist.CellText(row, 7);
    meta.lengthSeconds = SecondsOf(m_playlist.CellText(row, 6));
    return meta;
}

} // namespace vireon
