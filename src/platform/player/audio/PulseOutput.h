// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/player/audio/AudioOutput.h"
#include "platform/player/audio/DryClock.h"

#include <QByteArray>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace vireon::audio {

// One PulseAudio playback stream (PipeWire serves the same protocol), named
// "Vireon" so the server remembers its level apart from other programs'.
// The level is the stream's own volume: heard at once, however much the
// server holds, and given at connect time, so a new stream's first sample
// already has it.
class PulseOutput final : public AudioOutput {
public:
    explicit PulseOutput(QByteArray sink);
    ~PulseOutput() override;

    bool open(const AudioFormat &format, const Level &level, QString *error) override;
    void close() override;
    bool isOpen() const override;
    AudioFormat format() const override;
    bool broken(QString *reason) const override;
    qint64 writableFrames() override;
    bool write(const float *samples, qint64 frames) override;
    qint64 pendingFrames() override;
    void setPaused(bool paused) override;
    void flush() override;
    void trigger() override;
    void setLevel(const Level &level) override;

private:
    bool connectContext(QString *error);
    void closeLocked();
    qint64 reportedPendingLocked() const;
    void requestTimingLocked();
    bool writeLocked(const float *samples, qint64 frames);
    QString errorText() const;
    static void contextChanged(pa_context *context, void *self);
    static void streamChanged(pa_stream *stream, void *self);
    static void writable(pa_stream *stream, size_t bytes, void *self);
    static void ranDry(pa_stream *stream, void *self);
    static void started(pa_stream *stream, void *self);

    const QByteArray m_sink;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    AudioFormat m_format;
    Level m_level;
    qint64 m_written = 0; // frames since the stream opened
    bool m_corked = false;
    DryClock::Clock::time_point m_timingAsked; // the last timing report asked for
    DryClock m_dry;                            // what is heard once the server's clock stands still
};

} // namespace vireon::audio
