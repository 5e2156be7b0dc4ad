#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vireon {

// The play modes, numbered as SharedState::PlayMode and the mode menu's items.
enum class PlayModeId : int16_t {
    SinglePlay = 0,
    SingleLoop = 1,
    Sequential = 2,
    ListLoop = 3,
    Random = 4,
};

// MPRIS knows a loop status and a shuffle switch; the player knows one mode.
// None is single play or sequential, Track single loop, Playlist list loop,
// shuffle random. Random never runs out of rows, so it loops the playlist.
QString LoopStatusOf(PlayModeId mode);
inline bool ShuffleOf(PlayModeId mode) { return mode == PlayModeId::Random; }

// The mode a client's LoopStatus asks for; a mode that already shows that
// status is kept. Nothing for a text that is no loop status.
std::optional<PlayModeId> ModeForLoopStatus(QStringView status, PlayModeId current);

// The mode a client's Shuffle asks for. Switched off, random goes back to
// the mode it replaced (beforeShuffle: the last other mode in use).
PlayModeId ModeForShuffle(bool on, PlayModeId current, PlayModeId beforeShuffle);

} // namespace vireon
