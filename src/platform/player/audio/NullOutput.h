// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/player/audio/AudioOutput.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace vireon::audio {

// An output heard by nobody, whose samples are played at the real-time rate
// of their format from a buffer as large as the server's: tests see the
// same timing as with a sound server, with no server. With a capture file,
// every sample "heard" is appended to it (raw 32-bit float, interleaved), and
// what a flush drops never reaches it: what a listener would have heard.
class NullOutput final : public AudioOutput {
public:
    explicit NullOutput(const QByteArray &capturePath = {});
    ~NullOutput() override;
    bool open(const AudioFormat &format, const Level &level, QString *error) override;
    void close() override;
    bool isOpen() const override;
    AudioFormat format() const override;
    bool broken(QString *) const override { return false; }
    qint64 writableFrames() override;
    bool write(const float *samples, qint64 frames) override;
    qint64 pendingFrames() override;
    std::optional<Clock::time_point> writableAt(qint64 frames) override;
    void setPaused(bool paused) override;
    void flush() override;
    void setLevel(const Level &) override {}

private:
    qint64 playedLocked(Clock::time_point now) const;
    qint64 capacity() const;
    void captureLocked(Clock::time_point now);

    mutable std::mutex m_mutex;
    AudioFormat m_format;
    bool m_open = false;
    bool m_paused = false;
    qint64 m_written = 0;
    // Played frames are m_anchorFrames plus the time since m_anchorTime,
    // never more than written.
    qint64 m_anchorFrames = 0;
    Clock::time_point m_anchorTime;

    std::FILE *m_capture = nullptr;
    std::vector<float> m_unheard; // written, not yet played (capture only)
    qint64 m_captured = 0;        // frames of m_written already in the file
};

} // namespace vireon::audio
