// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/Transport.h"

#include "list/PathNames.h"
#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"

#include <algorithm>
#include <cmath>

namespace vireon {

Transport::Transport(SharedState &state, MediaPlayer &player, ListControl &playlist, const LyricsView *lyrics,
                     CodePage codePage, QObject *parent)
    : QObject(parent), m_state(state), m_player(player), m_list(playlist), m_playing(playlist),
      m_tags(std::move(codePage)),
      m_monitor(
          state, m_playing, player, playlist, lyrics, m_tags, [this](Direction d) { PlayTrack(d); }, this),
      m_next(
          m_playing, player, playlist, m_shuffle, [this] { return m_monitor.editorOpen(); },
          [this] { return m_sequential; }) {
    // Rows added, removed or moved start a new round of the random draw; a
    // row whose texts were refreshed does not.
    connect(&m_list, &ListControl::RowsChanged, this, &Transport::rowsMoved);
    // After the monitor's own tick: it may have started another row.
    connect(&m_monitor, &PlaybackMonitor::ticked, this, [this] { m_next.update(); });
    connect(&m_player, &MediaPlayer::queuedEntryStarted, this, &Transport::queuedRowStarted);
    connect(&m_playing, &PlayingState::playModeChanged, this, &Transport::playModeChanged);
    // A new mode decides afresh what follows the playing track.
    connect(&m_playing, &PlayingState::playModeChanged, this, [this] { m_next.withdraw(); });
    connect(&m_playing, &PlayingState::playingTrackChanged, this, &Transport::playbackChanged);
}

void Transport::rowsMoved() {
    m_shuffle.reset();
    m_next.withdraw(); // the row queued may be another one now
}

void Transport::rowsArranged(const QList<int> &order, int oldCount) {
    m_playing.followArrangement(order, oldCount);
    Q_EMIT playbackChanged();
}

bool Transport::inList(int row) const { return row >= 0 && row < m_list.ItemCount() && row <= INT16_MAX; }

bool Transport::hasSomethingToPlay(int row) const {
    return inList(row) && !m_list.CellText(row, Column::Path).trimmed().isEmpty();
}

bool Transport::startRow(int row) {
    if (!inList(row))
        return false;
    m_monitor.tickTimer().stop();
    m_state.TrackChanged = true;
    m_playing.setCurrentRow(row);
    const QString path = m_list.CellText(row, Column::Path);
    if (path.trimmed().isEmpty())
        return false;
    m_next.withdraw();
    m_monitor.trackStarting();
    m_player.setURL(path);
    m_player.play();
    enterRow(row, path);
    return true;
}

void Transport::activateRow(int row) {
    if (!editorOpen())
        startRow(row);
}

void Transport::enterRow(int row, const QString &path) {
    m_state.CurrentTitle = m_list.CellText(row, Column::Title);
    m_state.CurrentFolder = FolderOf(path);
    m_state.LyricOffset = 0;
    m_tags.read(path);
    m_playing.setPlayingTrack({m_list.ItemSerial(row), path, m_state.CurrentTitle,
                               m_list.CellText(row, Column::Artist), QString(),
                               m_list.CellText(row, Column::Time)});
    Q_EMIT trackStarted(row);
    Q_EMIT playbackChanged();
}

// As a start of that row, minus the stopped state in between: the monitor
// comes on again with the player's change of open state that follows, and
// its first playing tick refreshes the row and moves the playing mark.
void Transport::queuedRowStarted(const QString &url) {
    const int row = m_next.takeQueuedRow(url);
    if (row < 0)
        return;
    m_monitor.tickTimer().stop();
    m_monitor.trackStarting();
    m_state.TrackChanged = true;
    m_playing.setCurrentRow(row);
    enterRow(row, url);
}

// The new file is loaded over the playing one rather than after a stop: the
// player keeps its sound output open, so the new track is heard at once. The
// monitor is off from here until the new file opens, so it never sees the
// old one end. A row with nothing to play stops what plays.
void Transport::startAddedRow(int row) {
    m_monitor.tickTimer().stop();
    if (!hasSomethingToPlay(row))
        m_player.stop();
    m_playing.setPlayingRow(m_playing.currentRow());
    startRow(row);
}

void Transport::PlayTrack(Direction direction) {
    const TrackChoice choice = ChooseTrack(direction, m_sequential, m_playing.currentRow(),
                                           m_list.ItemCount(), m_shuffle, WrapsAround(m_playing.playMode()));
    if (choice.row >= 0 && startRow(choice.row))
        return;
    // Nothing new starts: what plays goes on, and the time, the knob and the
    // status line go on following it.
    m_playing.setCurrentRow(choice.currentIndex);
}

bool Transport::startPending() const {
    switch (m_player.playState()) {
    case MediaPlayer::Transitioning:
    case MediaPlayer::Buffering:
        return true;
    case MediaPlayer::Ready:
        // A failed open the monitor still retries or skips.
        return m_monitor.following() && !m_player.audioOutputFailed();
    default:
        return false;
    }
}

void Transport::playPause() {
    const MediaPlayer::State state = m_player.playState();
    if (state == MediaPlayer::Playing || (startPending() && !startHeld())) {
        // A start under way is held, not lost: the player opens the media
        // paused, and a failed open is neither retried nor skipped.
        m_monitor.setHeld(state != MediaPlayer::Playing && state != MediaPlayer::Buffering);
        if (state == MediaPlayer::Ready)
            m_monitor.tickTimer().stop();
        m_player.pause();
        Q_EMIT paused();
        Q_EMIT playbackChanged();
        return;
    }
    m_monitor.setHeld(false);
    if (m_player.URL().isEmpty()) {
        int row = m_list.SelectedIndex();
        if (row < 0 && m_list.ItemCount() > 0)
            row = m_playing.currentRow();
        if (startRow(row)) {
            m_monitor.tickTimer().start();
            return;
        }
    }
    m_player.play();
    m_state.TrackChanged = true;
    m_monitor.tickTimer().start();
    Q_EMIT playbackChanged();
}

void Transport::stop() {
    m_next.withdraw();
    m_monitor.setHeld(false);
    m_player.stop();
    m_state.TrackChanged = true;
    m_monitor.tickTimer().stop();
    Q_EMIT stopped();
    Q_EMIT playbackChanged();
}

void Transport::seek(double seconds) {
    if (!std::isfinite(seconds))
        return;
    const double to = std::clamp(seconds, 0.0, std::max(0.0, m_player.duration()));
    m_player.setCurrentPosition(to);
    Q_EMIT seeked(to);
}

bool Transport::canPlay() const { return !m_player.URL().isEmpty() || m_list.ItemCount() > 0; }

void Transport::toggleOrder() {
    m_sequential = !m_sequential;
    m_next.withdraw();
}

} // namespace vireon
