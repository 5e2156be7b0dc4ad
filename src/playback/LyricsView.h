// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vireon {

// What playing asks of the lyrics window: whether it shows (the monitor steps
// the lyrics only then) and the one gate of the lyric editor. While the editor
// is open nothing moves on by itself: no row is activated, no next track
// follows the end of this one, a failed row is not retried or skipped.
// Implemented by the app over the lyrics window; none: no lyrics window.
class LyricsView {
public:
    virtual ~LyricsView() = default;
    virtual bool lyricsShown() const = 0;
    virtual bool editorOpen() const = 0;
};

} // namespace vireon
