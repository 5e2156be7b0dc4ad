#include "platform/player/audio/NullOutput.h"

#include <algorithm>

namespace vireon::audio {

bool NullOutput::open(const AudioFormat &format, const Level &, QString *) {
    const std::lock_guard lock(m_mutex);
    m_format = format;
    m_open = true;
    m_paused = false;
    m_written = m_anchorFrames = 0;
    m_anchorTime = Clock::now();
    return true;
}

void NullOutput::close() {
    const std::lock_guard lock(m_mutex);
    m_open = false;
    m_written = m_anchorFrames = 0;
}

bool NullOutput::isOpen() const {
    const std::lock_guard lock(m_mutex);
    return m_open;
}

AudioFormat NullOutput::format() const {
    const std::lock_guard lock(m_mutex);
    return m_open ? m_format : AudioFormat{};
}

qint64 NullOutput::capacity() const {
    return static_cast<qint64>(m_format.rate) * Buffer.count() / 1000;
}

qint64 NullOutput::playedLocked(Clock::time_point now) const {
    if (m_paused)
        return m_anchorFrames;
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - m_anchorTime).count();
    return std::min(m_written, m_anchorFrames + elapsed * m_format.rate / 1000000);
}

qint64 NullOutput::writableFrames() {
    const std::lock_guard lock(m_mutex);
    if (!m_open)
        return 0;
    return std::max<qint64>(0, capacity() - (m_written - playedLocked(Clock::now())));
}

bool NullOutput::write(const float *, qint64 frames) {
    const std::lock_guard lock(m_mutex);
    if (!m_open)
        return false;
    const Clock::time_point now = Clock::now();
    const qint64 played = playedLocked(now);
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
    return now + std::chrono::microseconds((frames - writable) * 1000000 / m_format.rate);
}

void NullOutput::setPaused(bool paused) {
    {
        const std::lock_guard lock(m_mutex);
        if (paused == m_paused)
            return;
        const Clock::time_point now = Clock::now();
        m_anchorFrames = playedLocked(now);
        m_anchorTime = now;
        m_paused = paused;
    }
    wakeUp();
}

void NullOutput::flush() {
    const std::lock_guard lock(m_mutex);
    m_anchorFrames = m_written;
    m_anchorTime = Clock::now();
}

} // namespace vireon::audio
