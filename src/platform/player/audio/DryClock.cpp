// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/DryClock.h"

#include <algorithm>

namespace vireon::audio {

void DryClock::ranDry(qint64 pending, int rate, Clock::time_point now) {
    m_dry = true;
    m_rate = rate;
    m_left = std::max<qint64>(0, pending);
    m_since = now;
}

void DryClock::wrote(qint64 frames, Clock::time_point now) {
    if (!m_dry)
        return;
    // Frames played since m_since are taken off first; otherwise moving m_since to now would count
    // them as still to be heard.
    m_left = *pending(now) + frames;
    m_since = now;
}

void DryClock::setPaused(bool paused, Clock::time_point now) {
    if (paused == m_paused)
        return;
    // Settled before m_paused changes, since pending() counts elapsed time only while not paused.
    if (m_dry) {
        m_left = *pending(now);
        m_since = now;
    }
    m_paused = paused;
}

std::optional<qint64> DryClock::pending(Clock::time_point now) const {
    if (!m_dry)
        return std::nullopt;
    if (m_paused || now <= m_since)
        return m_left;
    // At 48000 Hz, 50 ms gives 50000 * 48000 / 1000000 = 2400 frames played, so 4800 left become
    // 2400.
    const auto played =
        std::chrono::duration_cast<std::chrono::microseconds>(now - m_since).count() * m_rate / 1000000;
    return std::max<qint64>(0, m_left - played);
}

} // namespace vireon::audio
