// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/PulseOutput.h"

#include "core/Logging.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vireon::audio {

namespace {

// Holds the main loop's lock for a scope.
class Locked {
public:
    explicit Locked(pa_threaded_mainloop *loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~Locked() { pa_threaded_mainloop_unlock(m_loop); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

pa_cvolume Volume(const Level &level, int channels) {
    pa_cvolume volume;
    pa_cvolume_set(&volume, static_cast<unsigned>(channels),
                   static_cast<pa_volume_t>(PA_VOLUME_NORM * static_cast<double>(level.volume) / 100.0));
    return volume;
}

// The stream's samples: floats for a deep media, else 16 bits (see AudioFormat).
size_t FrameBytes(const AudioFormat &format) {
    return (format.deep ? sizeof(float) : sizeof(int16_t)) * static_cast<size_t>(format.channels);
}

int16_t Sample16(float sample) {
    return static_cast<int16_t>(std::lrint(std::clamp(sample * 32768.0f, -32768.0f, 32767.0f)));
}

// How old the server's timing report may grow while playing goes on. The
// report is aged by the local clock in between (reportedPendingLocked), so
// only the two clocks' drift builds up: a few microseconds a second.
constexpr auto TimingRefresh = std::chrono::seconds(3);

} // namespace

PulseOutput::PulseOutput(QByteArray sink) : m_sink(std::move(sink)) {}

PulseOutput::~PulseOutput() {
    if (!m_loop)
        return;
    {
        const Locked lock(m_loop);
        closeLocked();
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
    }
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void PulseOutput::contextChanged(pa_context *, void *self) {
    pa_threaded_mainloop_signal(static_cast<PulseOutput *>(self)->m_loop, 0);
}

void PulseOutput::streamChanged(pa_stream *stream, void *self) {
    auto *output = static_cast<PulseOutput *>(self);
    pa_threaded_mainloop_signal(output->m_loop, 0);
    if (pa_stream_get_state(stream) == PA_STREAM_FAILED)
        output->wakeUp(); // the engine finds it broken
}

void PulseOutput::writable(pa_stream *, size_t, void *self) { static_cast<PulseOutput *>(self)->wakeUp(); }

// Everything written has gone on to the sink: from here on the server's
// clock stands still, so what is left is counted down in real time. (The
// engine is not woken: it looks again within 200 ms at a media's end.)
void PulseOutput::ranDry(pa_stream *, void *self) {
    auto *output = static_cast<PulseOutput *>(self);
    output->m_dry.ranDry(output->reportedPendingLocked(), output->m_format.rate, DryClock::Clock::now());
    output->requestTimingLocked();
}

void PulseOutput::started(pa_stream *, void *self) {
    auto *output = static_cast<PulseOutput *>(self);
    output->m_dry.started();
    output->requestTimingLocked();
}

// A fresh timing report, asked for at each change of the server's clock
// (start, cork, flush, underrun) and every TimingRefresh while writing,
// rather than libpulse's automatic updates: those wake its thread twice
// every 1.5 s, most of what a playing player costs with no window shown.
void PulseOutput::requestTimingLocked() {
    if (!m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return;
    if (pa_operation *op = pa_stream_update_timing_info(m_stream, nullptr, nullptr))
        pa_operation_unref(op);
    m_timingAsked = DryClock::Clock::now();
}

QString PulseOutput::errorText() const {
    return QString::fromUtf8(pa_strerror(m_context ? pa_context_errno(m_context) : PA_ERR_CONNECTIONREFUSED));
}

// Connected once and kept: a context costs a socket and no wake-ups; a lost
// server is connected again at the next open.
bool PulseOutput::connectContext(QString *error) {
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        return true;
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Vireon");
    if (!m_context) {
        *error = QStringLiteral("no PulseAudio context");
        return false;
    }
    pa_context_set_state_callback(m_context, &contextChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        *error = errorText();
        return false;
    }
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (state == PA_CONTEXT_READY)
            return true;
        if (!PA_CONTEXT_IS_GOOD(state)) {
            *error = errorText();
            return false;
        }
        pa_threaded_mainloop_wait(m_loop);
    }
}

bool PulseOutput::open(const AudioFormat &format, const Level &level, QString *error) {
    if (!m_loop) {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0) {
            *error = QStringLiteral("PulseAudio's thread could not start");
            return false;
        }
    }
    const Locked lock(m_loop);
    closeLocked();
    if (!connectContext(error))
        return false;
    const pa_sample_spec spec{format.deep ? PA_SAMPLE_FLOAT32NE : PA_SAMPLE_S16NE,
                              static_cast<uint32_t>(format.rate), static_cast<uint8_t>(format.channels)};
    pa_channel_map map;
    if (!pa_sample_spec_valid(&spec) ||
        !pa_channel_map_init_auto(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT)) {
        *error = QStringLiteral("a sound format PulseAudio does not take (%1 Hz, %2 channels)")
                     .arg(format.rate)
                     .arg(format.channels);
        return false;
    }
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
    m_stream = pa_stream_new_with_proplist(m_context, "Vireon", &spec, &map, properties);
    pa_proplist_free(properties);
    if (!m_stream) {
        *error = errorText();
        return false;
    }
    pa_stream_set_state_callback(m_stream, &streamChanged, this);
    pa_stream_set_write_callback(m_stream, &writable, this);
    pa_stream_set_underflow_callback(m_stream, &ranDry, this);
    pa_stream_set_started_callback(m_stream, &started, this);
    const uint32_t frameBytes = static_cast<uint32_t>(FrameBytes(format));
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(format.rate * Buffer.count() / 1000) * frameBytes;
    // The server's own start threshold (the buffer less a refill): what is
    // shorter, the end of a media with nothing after it, is started by
    // trigger().
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(format.rate * Refill.count() / 1000) * frameBytes;
    attr.fragsize = static_cast<uint32_t>(-1);
    const pa_cvolume volume = Volume(level, format.channels);
    const auto flags =
        static_cast<pa_stream_flags_t>(level.mute ? PA_STREAM_START_MUTED : PA_STREAM_START_UNMUTED);
    if (pa_stream_connect_playback(m_stream, m_sink.isEmpty() ? nullptr : m_sink.constData(), &attr, flags,
                                   &volume, nullptr) < 0) {
        *error = errorText();
        closeLocked();
        return false;
    }
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(m_stream);
        if (state == PA_STREAM_READY)
            break;
        if (!PA_STREAM_IS_GOOD(state)) {
            *error = errorText();
            if (!m_sink.isEmpty())
                *error += QStringLiteral(" (sink %1)").arg(QString::fromUtf8(m_sink));
            closeLocked();
            return false;
        }
        pa_threaded_mainloop_wait(m_loop);
    }
    m_format = format;
    m_level = level;
    m_written = 0;
    m_corked = false;
    m_dry.reset();
    requestTimingLocked();
    return true;
}

void PulseOutput::closeLocked() {
    if (!m_stream)
        return;
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
    pa_stream_set_started_callback(m_stream, nullptr, nullptr);
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
    m_format = {};
}

void PulseOutput::close() {
    if (!m_loop)
        return;
    const Locked lock(m_loop);
    closeLocked();
}

bool PulseOutput::isOpen() const {
    if (!m_loop)
        return false;
    const Locked lock(m_loop);
    return m_stream != nullptr;
}

AudioFormat PulseOutput::format() const {
    if (!m_loop)
        return {};
    const Locked lock(m_loop);
    return m_format;
}

bool PulseOutput::broken(QString *reason) const {
    if (!m_loop)
        return false;
    const Locked lock(m_loop);
    if (!m_stream || pa_stream_get_state(m_stream) == PA_STREAM_READY)
        return false;
    *reason = errorText();
    return true;
}

qint64 PulseOutput::writableFrames() {
    const Locked lock(m_loop);
    if (!m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return 0;
    const size_t bytes = pa_stream_writable_size(m_stream);
    return bytes == static_cast<size_t>(-1) ? 0 : static_cast<qint64>(bytes / FrameBytes(m_format));
}

bool PulseOutput::write(const float *samples, qint64 frames) {
    const Locked lock(m_loop);
    if (!m_stream || !writeLocked(samples, frames))
        return false;
    m_written += frames;
    const DryClock::Clock::time_point now = DryClock::Clock::now();
    m_dry.wrote(frames, now);
    // Asked with the write, the request costs the server's thread no
    // wake-up of its own.
    if (now - m_timingAsked >= TimingRefresh)
        requestTimingLocked();
    return true;
}

// 16-bit samples are made straight in the server's shared memory, a block
// at a time; all the blocks of one write still wake the server's thread once.
bool PulseOutput::writeLocked(const float *samples, qint64 frames) {
    const size_t frameBytes = FrameBytes(m_format);
    if (m_format.deep)
        return pa_stream_write(m_stream, samples, static_cast<size_t>(frames) * frameBytes, nullptr, 0,
                               PA_SEEK_RELATIVE) == 0;
    const qint64 channels = m_format.channels;
    while (frames > 0) {
        void *block = nullptr;
        size_t bytes = static_cast<size_t>(frames) * frameBytes;
        if (pa_stream_begin_write(m_stream, &block, &bytes) < 0 || !block || bytes < frameBytes)
            return false;
        const qint64 n = std::min(frames, static_cast<qint64>(bytes / frameBytes));
        auto *out = static_cast<int16_t *>(block);
        for (qint64 i = 0; i < n * channels; ++i)
            out[i] = Sample16(samples[i]);
        if (pa_stream_write(m_stream, block, static_cast<size_t>(n) * frameBytes, nullptr, 0,
                            PA_SEEK_RELATIVE) < 0) {
            pa_stream_cancel_write(m_stream);
            return false;
        }
        samples += n * channels;
        frames -= n;
    }
    return true;
}

qint64 PulseOutput::pendingFrames() {
    if (!m_loop)
        return 0;
    const Locked lock(m_loop);
    if (!m_stream)
        return 0;
    if (const std::optional<qint64> dry = m_dry.pending(DryClock::Clock::now()))
        return std::min(m_written, *dry);
    return reportedPendingLocked();
}

// What the server's last timing report says is still to be heard: what its
// buffer holds and its sink's latency, less the time played since the
// report. Worked out here rather than by libpulse's interpolation, whose
// clock stops at every underrun and starts again from there, so that each
// one adds its length to the latency for good.
qint64 PulseOutput::reportedPendingLocked() const {
    const pa_timing_info *timing = pa_stream_get_timing_info(m_stream);
    // Before the first report (and after a flush, until the next one)
    // nothing has been heard yet.
    if (!timing || timing->write_index_corrupt || timing->read_index_corrupt)
        return m_written;
    const auto frames = [rate = static_cast<qint64>(m_format.rate)](qint64 usec) {
        return usec * rate / 1000000;
    };
    qint64 pending = (timing->write_index - timing->read_index) / static_cast<qint64>(FrameBytes(m_format));
    // A corked stream is out of the sink (what the sink had is given back to
    // its buffer), as is every stream of a suspended sink.
    if (!m_corked && !pa_stream_is_suspended(m_stream)) {
        pending += frames(static_cast<qint64>(timing->sink_usec)) -
                   frames(static_cast<qint64>(timing->transport_usec));
        if (timing->playing)
            pending -= frames(static_cast<qint64>(pa_timeval_age(&timing->timestamp)));
    }
    return std::clamp<qint64>(pending, 0, m_written);
}

void PulseOutput::setPaused(bool paused) {
    if (!m_loop)
        return;
    const Locked lock(m_loop);
    m_dry.setPaused(paused, DryClock::Clock::now());
    m_corked = paused;
    if (m_stream)
        if (pa_operation *op = pa_stream_cork(m_stream, paused ? 1 : 0, nullptr, nullptr))
            pa_operation_unref(op);
    requestTimingLocked();
}

void PulseOutput::flush() {
    const Locked lock(m_loop);
    // Dropped, what the sink held too: the server's report holds again.
    m_dry.started();
    if (m_stream)
        if (pa_operation *op = pa_stream_flush(m_stream, nullptr, nullptr))
            pa_operation_unref(op);
    requestTimingLocked();
}

void PulseOutput::trigger() {
    const Locked lock(m_loop);
    if (m_stream)
        if (pa_operation *op = pa_stream_trigger(m_stream, nullptr, nullptr))
            pa_operation_unref(op);
    requestTimingLocked();
}

void PulseOutput::setLevel(const Level &level) {
    if (!m_loop)
        return;
    const Locked lock(m_loop);
    m_level = level;
    if (!m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return;
    const uint32_t index = pa_stream_get_index(m_stream);
    const pa_cvolume volume = Volume(level, m_format.channels);
    if (pa_operation *op = pa_context_set_sink_input_volume(m_context, index, &volume, nullptr, nullptr))
        pa_operation_unref(op);
    if (pa_operation *op =
            pa_context_set_sink_input_mute(m_context, index, level.mute ? 1 : 0, nullptr, nullptr))
        pa_operation_unref(op);
}

} // namespace vireon::audio
