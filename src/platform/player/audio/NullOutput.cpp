// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/NullOutput.h"

#include <algorithm>

namespace vireon::audio {

// Plays audio against the clock alone: write() counts frames, and how many were heard is worked
// out from the time since an anchor. Room, pending frames and wake-up times follow from written
// less played. m_mutex guards this state, and methods ending in Locked expect it held. Before a
// pause, close or flush changes the count, captureLocked() saves what was heard. A file that
// cannot be opened just leaves capture off.
NullOutput::NullOutput(const QByteArray &capturePath) {
    if (!capturePath.isEmpty())
        m_capture = std::fopen(capturePath.constData(), "wb");
}

NullOutput::~NullOutput() {
    if (m_capture)
        std::fclose(m_capture);
}

// Moves what has been played since the last look from m_unheard to the file.
void NullOutput::captureLocked(Clock::time_point now) {
    if (!m_capture || !m_open)
        return;
    const qint64 played = playedLocked(now);
    const qint64 frames = played - m_captured;
    if (frames <= 0)
        return;
    // m_unheard runs from frame m_captured to m_written, and played never passes m_written, so
    // this many samples are there to take.
    const size_t samples = static_cast<size_t>(frames * m_format.channels);
    std::fwrite(m_unheard.data(), sizeof(float), samples, m_capture);
    std::fflush(m_capture);
    m_unheard.erase(m_unheard.begin(), m_unheard.begin() + static_cast<std::ptrdiff_t>(samples));
    m_captured = played;
}

bool NullOutput::open(const AudioFormat &format, const Level &, QString *) {
    const std::lock_guard lock(m_mutex);
    m_format = format;
    m_open = true;
    m_paused = false;
    m_written = m_anchorFrames = m_captured = 0;
    m_unheard.clear();
    m_anchorTime = Clock::now();
    return true;
}

void NullOutput::close() {
    const std::lock_guard lock(m_mutex);
    // Must come before m_open is cleared, as captureLocked() does nothing on a closed output.
    captureLocked(Clock::now());
    m_open = false;
    m_written = m_anchorFrames = m_captured = 0;
    m_unheard.clear();
}

bool NullOutput::isOpen() const {
    const std::lock_guard lock(m_mutex);
    return m_open;
}

AudioFormat NullOutput::format() const {
    const std::lock_guard lock(m_mutex);
    return m_open ? m_format : AudioFormat{};
}

qint64 NullOutput::capacity() const { return static_cast<qint64>(m_format.rate) * Buffer.count() / 1000; }

qint64 NullOutput::playedLocked(Clock::time_point now) const {
    if (m_paused)
        return m_anchorFrames;
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - m_anchorTime).count();
    // At 48000 Hz, 250000 microseconds add 12000 frames; the cap keeps the clock from playing
    // frames not yet written.
    return std::min(m_written, m_anchorFrames + elapsed * m_format.rate / 1000000);
}

qint64 NullOutput::writableFrames() {
    const std::lock_guard lock(m_mutex);
    if (!m_open)
        return 0;
    captureLocked(Clock::now());
    // write() does not check capacity, so more may be pending than fits; that reads as no room.
    return std::max<qint64>(0, capacity() - (m_written - playedLocked(Clock::now())));
}

bool NullOutput::write(const float *samples, qint64 frames) {
    const std::lock_guard lock(m_mutex);
    if (!m_open)
        return false;
    const Clock::time_point now = Clock::now();
    captureLocked(now);
    if (m_capture)
        m_unheard.insert(m_unheard.end(), samples, samples + frames * m_format.channels);
    const qint64 played = playedLocked(now);
    // Without a new anchor the idle time would count against the new frames: written 200 ms late,
    // their first 200 ms would already seem heard.
    if (played >= m_written) {
        // It ran dry: the clock starts again with these frames.
        m_anchorFrames = m_written;
        m_anchorTime = now;
    }
    m_written += frames;
    return true;
}

qint64 NullOutput::pendingFrames() {
    const std::lock_guard lock(m_mutex);
    captureLocked(Clock::now());
    return m_open ? m_written - playedLocked(Clock::now()) : 0;
}

std::optional<AudioOutput::Clock::time_point> NullOutput::writableAt(qint64 frames) {
    const std::lock_guard lock(m_mutex);
    if (!m_open || m_paused)
        return std::nullopt;
    const Clock::time_point now = Clock::now();
    const qint64 writable = capacity() - (m_written - playedLocked(now));
    if (writable >= frames)
        return now;
    // 480 frames short at 48000 Hz gives 10 ms from now.
    return now + std::chrono::microseconds((frames - writable) * 1000000 / m_format.rate);
}

void NullOutput::setPaused(bool paused) {
    {
        const std::lock_guard lock(m_mutex);
        if (paused == m_paused)
            return;
        const Clock::time_point now = Clock::now();
        captureLocked(now);
        // Worked out before m_paused changes: otherwise pausing would lose the time since the
        // anchor, and resuming would count the pause as played.
        m_anchorFrames = playedLocked(now);
        m_anchorTime = now;
        m_paused = paused;
    }
    wakeUp();
}

void NullOutput::flush() {
    const std::lock_guard lock(m_mutex);
    captureLocked(Clock::now());
    m_unheard.clear();
    m_captured = m_written;
    m_anchorFrames = m_written;
    m_anchorTime = Clock::now();
}

} // namespace vireon::audio
