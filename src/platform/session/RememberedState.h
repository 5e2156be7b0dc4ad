// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SharedState.h"

#include <QString>
#include <optional>

namespace vireon {

// What the player remembers from one session to the next: the volume, mute,
// play mode and current row, and where in that row it stopped. Kept apart
// from the settings file, which the program never writes.
// A value missing from the file is empty: the windows keep what they start
// with (the knob's place, the mode menu's check).
struct RememberedState {
    std::optional<int> volume; // 0..100
    std::optional<bool> mute;
    std::optional<PlayMode> playMode;
    std::optional<int> currentRow; // 0..32,767; may lie past the list's end
    double position = 0.0;         // seconds into the current row; 0 when unknown

    bool operator==(const RememberedState &) const = default;
};

// The file's text: one "key=value" a line (volume, mute, mode, row,
// position). Keys it does not know and values out of range are left out, so
// a file from another version or a damaged one still starts the player.
RememberedState ParseRememberedState(const QByteArray &text);
QByteArray FormatRememberedState(const RememberedState &state);

// A missing or unreadable file remembers nothing.
RememberedState ReadRememberedState(const QString &path);
// Replaces the file whole (write, flush, rename), making its folder; false
// with the reason in *errorText when it could not.
bool WriteRememberedState(const QString &path, const RememberedState &state, QString *errorText = nullptr);

} // namespace vireon
