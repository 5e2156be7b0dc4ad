// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/NextTrack.h"

#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"
#include "playback/PlayingState.h"

namespace vireon {

// Keeps at most one decision: the inputs it was made from and the row and path they led to. Each
// update() near the end compares fresh inputs with the stored ones and redoes the work only when
// they differ. takeQueuedRow() later turns the url the player went on to back into that row.
NextTrack::NextTrack(const PlayingState &playing, MediaPlayer &player, ListControl &list,
                     ShuffleOrder &shuffle, std::function<bool()> editorOpen,
                     std::function<bool()> sequential)
    : m_playing(playing), m_player(player), m_list(list), m_shuffle(shuffle),
      m_editorOpen(std::move(editorOpen)), m_sequential(std::move(sequential)) {}

NextTrack::Inputs NextTrack::inputs() const {
    // An empty editorOpen counts as a closed editor, an empty sequential as list order.
    return {m_playing.playMode(), m_playing.currentRow(), m_list.ItemCount(), m_editorOpen && m_editorOpen(),
            !m_sequential || m_sequential()};
}

void NextTrack::update() {
    const int state = m_player.playState();
    // In other states, such as buffering, a decision already made stays as it is.
    if (state != MediaPlayer::Playing && state != MediaPlayer::Paused)
        return;
    // A stream of unknown length never nears its end; a seek back out of
    // the last seconds takes the decision back.
    const double length = m_player.duration();
    // With 200 s of length, 194 s leaves 6 and withdraws; 195 s leaves 5 and goes on to decide.
    if (length <= 0 || length - m_player.currentPosition() > AheadSeconds) {
        withdraw();
        return;
    }
    const Inputs now = inputs();
    // A decision of -1 counts too, so a refused path is not offered again on each tick.
    if (m_decision && m_decision->inputs == now)
        return;
    // Must come before the assignment: withdraw() reads the old decision to tell whether an entry
    // was queued.
    withdraw();
    m_decision = decide(now);
    if (m_decision->row >= 0 && !m_player.queueNext(m_decision->path))
        m_decision->row = -1; // refused: the stop starts it the ordinary way
}

NextTrack::Decision NextTrack::decide(const Inputs &in) {
    Decision decision{in, -1, {}};
    const std::optional<Direction> direction =
        DirectionAfter(EndOfTrackAction(in.mode, in.currentIndex, in.itemCount, in.editorOpen));
    if (!direction)
        return decision;
    const TrackChoice choice = ChooseTrack(*direction, in.sequential, in.currentIndex, in.itemCount,
                                           m_shuffle, WrapsAround(in.mode));
    if (choice.row < 0)
        return decision;
    const QString path = m_list.CellText(choice.row, Column::Path);
    if (path.trimmed().isEmpty())
        return decision;
    decision.row = choice.row;
    decision.path = path;
    return decision;
}

void NextTrack::withdraw() {
    if (!m_decision)
        return;
    if (m_decision->row >= 0 && !m_player.queued().isEmpty())
        m_player.clearQueued();
    m_decision.reset();
}

int NextTrack::takeQueuedRow(const QString &url) {
    // Taken before the reset, which drops the decision even when url does not match.
    const int row = m_decision && m_decision->row >= 0 && m_decision->path == url ? m_decision->row : -1;
    m_decision.reset();
    return row;
}

} // namespace vireon
