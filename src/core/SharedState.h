#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace vireon {

// The program's shared state: one instance owned by the app and passed by
// reference to whatever reads or writes it.
struct SharedState {
    // The row whose path was last handed to the player; -1 only for an
    // instant in the list-loop wrap. 16-bit: rows past 32,767 cannot be current.
    int16_t CurrentIndex = 0;
    // The row that carries the playing mark.
    int32_t PlayingRow = 0;
    // Raised whenever a media is started; the monitor's first playing tick
    // clears it and refreshes the row.
    bool TrackChanged = false;
    // 0 single play, 1 single loop, 2 sequential, 3 list loop, 4 random.
    int16_t PlayMode = 0;
    QString CurrentTitle;
    // The track's folder with a trailing "/", empty for a network address.
    QString CurrentFolder;
    double LyricOffset = 0.0;
    // 0 playlist window, 1 lyrics window, 2 library window.
    std::array<bool, 3> Docked{false, false, false};
    // The drag anchor, shared by every window dragged by its skin (only one
    // drag runs at a time): the press point in twips inside the pressed image.
    float DragX = 0;
    int16_t DragY = 0;
};

} // namespace vireon
