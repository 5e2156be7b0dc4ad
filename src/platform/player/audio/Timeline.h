// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <deque>
#include <optional>

namespace vireon::audio {

// Which media, and which of its frames, every frame written to the stream
// is: the position the monitor and the lyrics read is the frame being heard
// (written minus what the server still holds), and a queued media becomes
// the current one when its first frame is heard, not when it is decoded.
class Timeline {
public:
    struct Heard {
        quint64 entry = 0; // 0: nothing written yet
        qint64 frame = 0;
        int rate = 0;
    };

    // From the next frame written on, entry plays from frame (a new stream,
    // a flush, a seek): everything before is forgotten.
    void reset(quint64 entry, qint64 frame, int rate);
    // The next frame written is entry's first, right after what is there
    // (gapless).
    void append(quint64 entry, int rate);
    void clear() { m_segments.clear(); }
    void wrote(qint64 frames) { m_written += frames; }

    // The frame heard while pending frames are still to be heard.
    Heard heard(qint64 pending) const;
    // How many frames until the media after the heard one starts being
    // heard; nullopt when nothing follows it.
    std::optional<qint64> framesToNext(qint64 pending) const;
    // Forgets what lies before the heard media.
    void dropHeard(qint64 pending);
    bool empty() const { return m_segments.empty(); }

private:
    struct Segment {
        qint64 at; // written frames when it began
        quint64 entry;
        qint64 frame;
        int rate;
    };
    qint64 heardAt(qint64 pending) const;
    std::deque<Segment> m_segments;
    qint64 m_written = 0;
};

} // namespace vireon::audio
