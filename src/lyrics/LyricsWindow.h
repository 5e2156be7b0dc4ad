#pragma once

class QWidget;

namespace vireon {

// What other windows need of the lyrics window.
class LyricsWindow {
public:
    virtual ~LyricsWindow() = default;
    virtual QWidget *window() = 0;
    virtual bool editorOpen() const = 0;
    virtual void hideEditor() = 0;
    // clock: the playing position plus the lyric offset, in seconds.
    virtual void lyricStep(double clock) = 0;
};

} // namespace vireon
