// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/PlayingState.h"

#include "list/RowOrder.h"
#include "platform/ListControl.h"

#include <algorithm>

namespace vireon {

PlayingState::PlayingState(const ListControl &list, QObject *parent) : QObject(parent), m_list(list) {
    connect(&m_list, &ListControl::RowsChanged, this, &PlayingState::findRows);
}

void PlayingState::remember(FollowedRow &followed, int row) const {
    followed.row = row;
    followed.lost = false;
    followed.oldRow = -1;
    followed.known = row >= 0 && row < m_list.ItemCount();
    followed.serial = followed.known ? m_list.ItemSerial(row) : 0;
}

void PlayingState::setCurrentRow(int row) { remember(m_current, std::clamp(row, -1, int(INT16_MAX))); }

void PlayingState::setPlayingRow(int row) { remember(m_playing, row); }

void PlayingState::setPlayMode(PlayMode mode) {
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT playModeChanged(mode);
}

void PlayingState::setPlayingTrack(const PlayingTrack &track) {
    if (track == m_track)
        return;
    m_track = track;
    if (track.settled)
        m_shown = track;
    Q_EMIT playingTrackChanged();
}

void PlayingState::find(FollowedRow &followed) const {
    const int count = m_list.ItemCount();
    if (count == 0) {
        // A clear: the next track is the first row added later.
        followed = FollowedRow{};
        return;
    }
    if (!followed.known || followed.lost)
        return;
    if (followed.row >= 0 && followed.row < count && m_list.ItemSerial(followed.row) == followed.serial)
        return;
    for (int row = 0; row < count; ++row) {
        if (m_list.ItemSerial(row) == followed.serial) {
            followed.row = row;
            return;
        }
    }
    followed.lost = true;
    followed.oldRow = followed.row;
}

void PlayingState::findRows() {
    find(m_current);
    find(m_playing);
    // No row carries the mark of a removed playing row.
    if (m_playing.lost)
        m_playing.row = -1;
}

void PlayingState::followArrangement(const QList<int> &order, int oldCount) {
    // A row still found by its serial is where it belongs already; one that
    // went, or one followed by place, takes the rule for the old place.
    if (m_current.lost || !m_current.known) {
        const int from = m_current.lost ? m_current.oldRow : m_current.row;
        const int16_t row = FollowRows(order, oldCount, static_cast<int16_t>(from), -1).currentIndex;
        if (m_current.lost || m_list.ItemCount() > 0)
            remember(m_current, row);
    }
    if (m_playing.lost || !m_playing.known) {
        const int from = m_playing.lost ? m_playing.oldRow : m_playing.row;
        const int row = FollowRows(order, oldCount, -1, from).playingRow;
        if (m_playing.lost || m_list.ItemCount() > 0)
            remember(m_playing, row);
    }
}

} // namespace vireon
