// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainMprisTarget.h"

#include "mainwindow/MainWindow.h"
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

MainMprisTarget::MainMprisTarget(MainWindow &main, Transport &transport, MediaPlayer &player, OpenFn open)
    : m_main(main), m_transport(transport), m_player(player), m_open(std::move(open)) {}

PlayMode MainMprisTarget::playMode() const { return m_transport.playMode(); }
void MainMprisTarget::setPlayMode(PlayMode mode) { m_transport.setPlayMode(mode); }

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

bool MainMprisTarget::startPending() const { return m_transport.startPending(); }
bool MainMprisTarget::startHeld() const { return m_transport.startHeld(); }
bool MainMprisTarget::canPlay() const { return m_transport.canPlay(); }

void MainMprisTarget::Raise() {
    m_main.showNormal();
    m_main.raise();
    m_main.activateWindow();
}

void MainMprisTarget::Quit() { m_main.close(); }

// What plays, not what the row at the current place holds now: a removed or
// moved row leaves the track as it was. A new track shows once its texts are
// final, so a desktop sees one title per track.
TrackMeta MainMprisTarget::currentTrack() const {
    TrackMeta meta;
    const PlayingTrack &track = m_transport.shownTrack();
    if (m_player.URL().isEmpty() || track.path.isEmpty())
        return meta;
    meta.id = qint64(track.serial);
    meta.title = track.title;
    meta.artist = track.artist;
    meta.album = track.album;
    meta.location = track.path;
    meta.lengthSeconds = SecondsOf(track.lengthText);
    return meta;
}

} // namespace vireon
