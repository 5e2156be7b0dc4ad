// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace vireon {

// The play modes, with the numbers the mode menu's items and the stored
// state have always used.
enum class PlayMode : int16_t {
    SinglePlay = 0,
    SingleLoop = 1,
    Sequential = 2,
    ListLoop = 3,
    Random = 4,
};

// The playlist's columns: 1, 3 and 5 are the empty separators.
enum class Column : int {
    Number = 0,
    Title = 2,
    Artist = 4,
    Time = 6,
    Path = 7,
};

// Where PlayTrack moves: any other value than these three draws a random row.
enum class Direction : int {
    Previous = 1,
    Next = 2,
    Current = 3,
    Random = 4,
};

// The three secondary windows, as indexes of Docked.
enum class Docking : int { Playlist = 0, Lyrics = 1, Library = 2 };

// The program's shared state: one instance owned by the app and passed by
// reference to whatever reads or writes it. The current and the playing row
// and the play mode are not here: playback owns them (PlayingState), and the
// others read them through the transport.
struct SharedState {
    // Raised whenever a media is started; the monitor's first playing tick
    // clears it and refreshes the row.
    bool TrackChanged = false;
    QString CurrentTitle;
    // The track's folder with a trailing "/", empty for a network address.
    QString CurrentFolder;
    double LyricOffset = 0.0;
    std::array<bool, 3> Docked{false, false, false};
    bool &docked(Docking w) { return Docked[static_cast<size_t>(w)]; }
    // The drag anchor, shared by every window dragged by its skin (only one
    // drag runs at a time): the press point in twips inside the pressed image.
    float DragX = 0;
    int16_t DragY = 0;
};

} // namespace vireon
