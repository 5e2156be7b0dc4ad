// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SharedState.h"

#include <QList>
#include <cstdint>
#include <optional>
#include <random>

namespace vireon {

// The random draw behind random order: a shuffle. It covers every row, draws
// no row again until every row has been drawn once, and never draws the
// current row next when there are two or more rows.
class ShuffleOrder {
public:
    explicit ShuffleOrder(uint64_t seed = std::random_device{}());

    // A row in 0..itemCount-1, or -1 for an empty list.
    int draw(int itemCount, int currentRow);
    // Rows were added or removed: the order starts afresh.
    void reset();

private:
    std::mt19937_64 m_rng;
    QList<int> m_pending; // rows not yet drawn in this round
    int m_count = -1;     // row count the round was made for
};

// Where a call of PlayTrack(direction) moves playback: the previous or the
// next row, the current row again, or (any other direction) a random row.
struct TrackChoice {
    int16_t currentIndex; // CurrentIndex after the choice
    int row;              // the row whose path is played, -1: none (empty path)
};

// wrap (list loop): the next row after the last is the first, the previous
// row before the first is the last; without it both ends stop.
TrackChoice ChooseTrack(Direction direction, bool sequential, int16_t currentIndex, int itemCount,
                        ShuffleOrder &shuffle, bool wrap = false);

// Previous and Next wrap around the list in list loop only.
inline bool WrapsAround(PlayMode mode) { return mode == PlayMode::ListLoop; }

// What follows the end of a track in each play mode.
enum class EndOfTrack {
    Nothing,     // playback stays stopped
    PlayCurrent, // PlayTrack(Current)
    PlayNext,    // PlayTrack(Next)
    WrapToFirst, // PlayTrack(Next) from the last row, which wraps to the first
    PlayRandom,  // PlayTrack(Random)
};

EndOfTrack EndOfTrackAction(PlayMode playMode, int16_t currentIndex, int itemCount, bool editorOpen);

// The PlayTrack direction that carries out an end-of-track action; none for
// Nothing. WrapToFirst is Next from the last row with wrapping (list loop).
std::optional<Direction> DirectionAfter(EndOfTrack action);

} // namespace vireon
