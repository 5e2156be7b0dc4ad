// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SharedState.h"

#include <QString>
#include <optional>

namespace vireon {

// MPRIS knows a loop status and a shuffle switch; the player knows one mode.
// None is single play or sequential, Track single loop, Playlist list loop,
// shuffle random. Random never runs out of rows, so it loops the playlist.
QString LoopStatusOf(PlayMode mode);
inline bool ShuffleOf(PlayMode mode) { return mode == PlayMode::Random; }

// The mode a client's LoopStatus asks for; a mode that already shows that
// status is kept. Nothing for a text that is no loop status.
std::optional<PlayMode> ModeForLoopStatus(QStringView status, PlayMode current);

// The mode a client's Shuffle asks for. Switched off, random goes back to
// the mode it replaced (beforeShuffle: the last other mode in use).
PlayMode ModeForShuffle(bool on, PlayMode current, PlayMode beforeShuffle);

} // namespace vireon
