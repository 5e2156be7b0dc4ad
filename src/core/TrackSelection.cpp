// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TrackSelection.h"

#include <algorithm>

namespace vireon {

// Picks the row to play next for a playlist and decides what follows when a track ends.
// EndOfTrackAction turns the play mode into an action, DirectionAfter turns that into a direction,
// and ChooseTrack turns the direction into a row and a new current index. ShuffleOrder keeps its
// round of undrawn rows between calls, so random picks need the same object each time.
ShuffleOrder::ShuffleOrder(uint64_t seed) : m_rng(seed) {}

void ShuffleOrder::reset() {
    m_pending.clear();
    m_count = -1;
}

int ShuffleOrder::draw(int itemCount, int currentRow) {
    if (itemCount <= 0)
        return -1;
    if (itemCount == 1)
        return 0;
    // A different row count makes the pending rows stale, so the round is thrown away and rebuilt
    // below.
    if (itemCount != m_count) {
        m_pending.clear();
        m_count = itemCount;
    }
    if (m_pending.isEmpty()) {
        m_pending.reserve(itemCount);
        for (int r = 0; r < itemCount; ++r)
            m_pending.append(r);
        std::shuffle(m_pending.begin(), m_pending.end(), m_rng);
    }
    // Take the last pending row that is not the current one; when only the
    // current row is left, the next round begins without it.
    qsizetype pick = m_pending.size() - 1;
    if (m_pending[pick] == currentRow) {
        if (pick > 0) {
            // The current row stays pending, one place lower, and is drawn later.
            std::swap(m_pending[pick], m_pending[pick - 1]);
        } else {
            m_pending.clear();
            for (int r = 0; r < itemCount; ++r)
                if (r != currentRow)
                    m_pending.append(r);
            std::shuffle(m_pending.begin(), m_pending.end(), m_rng);
            // With 3 rows, current row 2 and only 2 pending, the list becomes {2, 0, 1} or {2, 1,
            // 0}; drawing from the end cannot hit row 2.
            m_pending.prepend(currentRow); // drawn later in this round
            pick = m_pending.size() - 1;
        }
    }
    const int row = m_pending[pick];
    m_pending.removeAt(pick);
    return row;
}

TrackChoice ChooseTrack(Direction direction, bool sequential, int16_t currentIndex, int itemCount,
                        ShuffleOrder &shuffle, bool wrap) {
    // Rows past 32,767 cannot be current.
    const int lastRow = std::min(itemCount, int(INT16_MAX) + 1) - 1;
    if (sequential && direction == Direction::Previous) {
        if (itemCount > 0 && currentIndex > 0) {
            --currentIndex;
            // The index steps back even when it lies past the list: index 10 of 5 rows gives index
            // 9 and row -1.
            return {currentIndex, currentIndex < itemCount ? int(currentIndex) : -1};
        }
        if (wrap && lastRow >= 0)
            return {static_cast<int16_t>(lastRow), lastRow};
        return {currentIndex, -1};
    }
    if (sequential && direction == Direction::Next) {
        // Index -1 moves on to row 0. The INT16_MAX test keeps the increment from overflowing.
        if (currentIndex < itemCount - 1 && currentIndex < INT16_MAX) {
            ++currentIndex;
            return {currentIndex, currentIndex >= 0 ? int(currentIndex) : -1};
        }
        if (wrap && lastRow >= 0)
            return {0, 0};
        return {currentIndex, -1};
    }
    if (sequential && direction == Direction::Current)
        return {currentIndex, currentIndex >= 0 && currentIndex < itemCount ? int(currentIndex) : -1};

    // Reached for every direction when not sequential. The row count is capped at 32,768 so that
    // the drawn row fits int16_t.
    const int row = shuffle.draw(std::min(itemCount, int(INT16_MAX) + 1), currentIndex);
    if (row < 0)
        return {currentIndex, -1};
    return {static_cast<int16_t>(row), row};
}

EndOfTrack EndOfTrackAction(PlayMode playMode, int16_t currentIndex, int itemCount, bool editorOpen) {
    // An empty list with index -1 counts as being at the last row.
    const bool notLast = currentIndex < itemCount - 1;
    switch (playMode) {
    case PlayMode::SingleLoop:
        return EndOfTrack::PlayCurrent;
    case PlayMode::Sequential:
        return notLast && !editorOpen ? EndOfTrack::PlayNext : EndOfTrack::Nothing;
    case PlayMode::ListLoop:
        if (notLast)
            return editorOpen ? EndOfTrack::Nothing : EndOfTrack::PlayNext;
        return EndOfTrack::WrapToFirst;
    case PlayMode::Random:
        return EndOfTrack::PlayRandom;
    case PlayMode::SinglePlay:
        break;
    }
    return EndOfTrack::Nothing;
}

std::optional<Direction> DirectionAfter(EndOfTrack action) {
    switch (action) {
    case EndOfTrack::PlayCurrent:
        return Direction::Current;
    case EndOfTrack::PlayNext:
    // Same direction as PlayNext: ChooseTrack reaches row 0 only if called with wrap set.
    case EndOfTrack::WrapToFirst:
        return Direction::Next;
    case EndOfTrack::PlayRandom:
        return Direction::Random;
    case EndOfTrack::Nothing:
        break;
    }
    return std::nullopt;
}

} // namespace vireon
