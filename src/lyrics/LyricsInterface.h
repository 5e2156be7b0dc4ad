// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace vireon {

// What other windows and the playback layer need of the lyrics window.
class LyricsInterface {
public:
    virtual ~LyricsInterface() = default;
    virtual QWidget *window() = 0;
    virtual bool editorOpen() const = 0;
    virtual void hideEditor() = 0;
    // clock: the playing position plus the lyric offset, in seconds.
    virtual void lyricStep(double clock) = 0;
    // Every start of a track: the lyrics and texts of the last one go, so the
    // new track is looked up afresh.
    virtual void trackStarted() {}
};

} // namespace vireon
