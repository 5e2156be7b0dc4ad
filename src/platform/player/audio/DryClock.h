// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <chrono>
#include <optional>

namespace vireon::audio {

// What is still to be heard once a sound server's stream has run dry: all
// that was written has gone on to the sink, which plays it out in real time.
// PulseAudio's own clock stands still from the moment its buffer is empty,
// so the latency it reports would stay the sink's for ever; from then until
// the server plays from the stream's buffer again, this clock counts instead.
class DryClock {
public:
    using Clock = std::chrono::steady_clock;

    // The stream's buffer is empty with pending frames still in the sink.
    void ranDry(qint64 pending, int rate, Clock::time_point now);
    // The server plays from the stream's buffer again: its report holds.
    void started() { m_dry = false; }
    // Written while dry: heard after what the sink still holds.
    void wrote(qint64 frames, Clock::time_point now);
    // Corked, the sink holds what it has; uncorked, it plays on.
    void setPaused(bool paused, Clock::time_point now);
    void reset() { *this = DryClock(); }

    // Frames still to be heard while dry; nullopt while the server's report
    // holds.
    std::optional<qint64> pending(Clock::time_point now) const;

private:
    bool m_dry = false;
    bool m_paused = false;
    int m_rate = 0;
    qint64 m_left = 0;         // frames to hear, as of m_since
    Clock::time_point m_since; // when m_left held
};

} // namespace vireon::audio
