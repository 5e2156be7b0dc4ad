#include "playback/Transport.h"

#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"
#include "list/PathNames.h"

namespace vireon {

Transport::Transport(SharedState &state, MediaPlayer &player, ListControl &playlist, LyricsProbe lyrics,
                     CodePage codePage, QObject *parent)
    : QObject(parent), m_state(state), m_player(player), m_list(playlist),
      m_monitor(
          state, player, playlist, std::move(lyrics), [this](Direction d) { PlayTrack(d); },
          std::move(codePage), this),
      m_next(
          state, player, playlist, m_shuffle, [this] { return m_monitor.editorOpen(); },
          [this] { return m_sequential; }) {
    // Rows added, removed or moved start a new round of the random draw; a
    // row whose texts were refreshed does not.
    connect(&m_list, &ListControl::RowsChanged, this, &Transport::rowsMoved);
    // After the monitor's own tick: it may have started another row.
    connect(&m_monitor, &PlaybackMonitor::ticked, this, [this] { m_next.update(); });
    connect(&m_player, &MediaPlayer::queuedEntryStarted, this, &Transport::queuedRowStarted);
}

void Transport::rowsMoved() {
    m_shuffle.reset();
    m_next.withdraw(); // the row queued may be another one now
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
    m_state.CurrentIndex = static_cast<int16_t>(row);
    const QString path = m_list.CellText(row, Column::Path);
    if (path.trimmed().isEmpty())
        return false;
    m_next.withdraw();
    m_player.setURL(path);
    m_player.play();
    enterRow(row, path);
    return true;
}

void Transport::enterRow(int row, const QString &path) {
    m_state.CurrentTitle = m_list.CellText(row, Column::Title);
    m_state.CurrentFolder = FolderOf(path);
    m_state.LyricOffset = 0;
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
    m_state.TrackChanged = true;
    m_state.CurrentIndex = static_cast<int16_t>(row);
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
    m_state.PlayingRow = m_state.CurrentIndex;
    startRow(row);
}

void Transport::PlayTrack(Direction direction) {
    const TrackChoice choice =
        ChooseTrack(direction, m_sequential, m_state.CurrentIndex, m_list.ItemCount(), m_shuffle);
    if (choice.row >= 0 && startRow(choice.row))
        return;
    m_state.CurrentIndex = choice.currentIndex;
    m_monitor.tickTimer().stop();
    m_state.TrackChanged = true;
}

void Transport::playPause() {
    if (m_player.playState() == MediaPlayer::Playing) {
        m_player.pause();
        Q_EMIT paused();
        Q_EMIT playbackChanged();
        return;
    }
    if (m_player.URL().isEmpty()) {
        int row = m_list.SelectedIndex();
        if (row < 0 && m_list.ItemCount() > 0)
            row = m_state.CurrentIndex;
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
    m_player.stop();
    m_state.TrackChanged = true;
    m_monitor.tickTimer().stop();
    Q_EMIT stopped();
    Q_EMIT playbackChanged();
}

void Transport::toggleOrder() {
    m_sequential = !m_sequential;
    m_next.withdraw();
}

} // namespace vireon
