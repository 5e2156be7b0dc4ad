// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's thread at work between commands: decoding into the stream,
// a stream in the media's format, what follows the end of a media, and the
// stream given back at rest.
#include "platform/player/audio/Engine.h"

#include "core/Logging.h"

#include <algorithm>

namespace vireon::audio {

namespace {

using Clock = AudioOutput::Clock;

// Written once a refill's worth fits, and then in one piece of up to two
// refills, since every write wakes the sound server's thread (a server
// whose sink takes a second at a time asks for two at once); a smaller
// first piece after a start or a seek lets the server begin sooner.
constexpr qint64 RefillMs = AudioOutput::Refill.count();
constexpr qint64 ChunkMs = 2 * RefillMs;
constexpr qint64 FirstChunkMs = 40;

} // namespace

// The output open in the current media's format: the open stream when it
// has it, else a new one once the old one has been heard to its end.
bool Engine::ensureOutput() {
    const AudioFormat format = m_current.decoder->format();
    if (m_output->isOpen() && m_output->format() == format) {
        // A new media in the open stream (after a flush): it starts here.
        const std::lock_guard lock(m_timelineMutex);
        if (m_timeline.empty())
            m_timeline.reset(m_current.entry, m_current.decoded, format.rate);
        return true;
    }
    QString error;
    Level level;
    {
        const std::lock_guard lock(m_timelineMutex);
        level = m_level;
    }
    if (!m_output->open(format, level, &error)) {
        fail(m_current, error, true);
        return false;
    }
    const std::lock_guard lock(m_timelineMutex);
    m_timeline.reset(m_current.entry, m_current.decoded, format.rate);
    return true;
}

Clock::time_point Engine::framesFromNow(qint64 frames, int rate) const {
    return Clock::now() + std::chrono::microseconds(rate > 0 ? frames * 1000000 / rate : 0);
}

std::optional<Clock::time_point> Engine::step() {
    QString broken;
    if (m_current && m_output->isOpen() && m_output->broken(&broken)) {
        m_output->close();
        fail(m_current, broken, true);
    }
    followHeard();
    if (m_current && m_current.ended && m_endNow)
        return afterEnd();
    if (!m_current || m_paused) {
        releaseIdle();
        return m_idleSince ? std::optional(*m_idleSince + IdleRelease) : std::nullopt;
    }
    if (m_current.opening)
        return std::nullopt;
    if (m_current.ended)
        return afterEnd();
    if (!ensureOutput())
        return std::nullopt;
    const AudioFormat format = m_output->format();
    const qint64 chunk = format.rate * ChunkMs / 1000;
    // Writes whatever fits, a chunk at a time, then sleeps until the server
    // asks for more (a refill's worth: few wake-ups).
    for (int round = 0; round < 64; ++round) {
        const qint64 writable = m_output->writableFrames();
        const qint64 wanted = format.rate * (m_current.wrote ? RefillMs : FirstChunkMs) / 1000;
        if (writable < wanted || !writeSome(std::min(writable, chunk)))
            break;
        if (!m_current || m_current.ended)
            return std::optional(Clock::now()); // look at what follows at once
    }
    if (!m_current)
        return std::nullopt;
    std::optional<Clock::time_point> until = m_output->writableAt(format.rate * RefillMs / 1000);
    // The next media's first sample heard: the player is told then.
    std::optional<qint64> toNext;
    {
        const std::lock_guard lock(m_timelineMutex);
        toNext = m_timeline.framesToNext(m_output->pendingFrames());
    }
    if (toNext) {
        const Clock::time_point boundary = framesFromNow(*toNext, format.rate);
        until = until ? std::min(*until, boundary) : boundary;
    }
    return until;
}

// Decodes up to frames frames into the stream; false when nothing was written.
bool Engine::writeSome(qint64 frames) {
    Decoder &decoder = *m_current.decoder;
    const int channels = decoder.format().channels;
    float *const buffer = m_buffer.reserve(static_cast<size_t>(frames * channels));
    if (!buffer)
        return false; // no memory now: tried again at the next wake-up
    const qint64 got = decoder.read(buffer, frames);
    if (got <= 0) {
        m_buffer.release();
        if (got < 0 && !m_current.wrote) {
            fail(m_current, decoder.error(), false);
            return false;
        }
        if (got < 0)
            qCInfo(lcAudio).noquote() << "a media ends early:" << decoder.error();
        m_current.ended = true;
        return true;
    }
    if (m_current.gain != 1) {
        // ReplayGain, and no sample past full scale where the media's peak
        // was unknown.
        for (qint64 i = 0; i < got * channels; ++i)
            buffer[i] = std::clamp(buffer[i] * m_current.gain, -1.0f, 1.0f);
    }
    const std::lock_guard lock(m_timelineMutex);
    const bool wrote = m_output->write(buffer, got);
    m_buffer.release();
    if (!wrote)
        return false;
    m_timeline.wrote(got);
    m_current.decoded += got;
    m_current.wrote = true;
    if (QString title = decoder.streamTitle(); title != m_current.streamTitle) {
        m_current.streamTitle = title;
        m_sink({Event::Title, m_current.entry, 0, {}, std::move(title)});
    }
    return true;
}

// The current media is decoded to its end: the queued one follows in the
// same stream when it has its format, after the stream has played out
// otherwise; with nothing queued the media ends once its last sample is heard.
std::optional<Clock::time_point> Engine::afterEnd() {
    if (m_next && m_next.opening)
        return std::nullopt; // its open wakes us
    const int rate = m_output->isOpen() ? m_output->format().rate : 0;
    const bool follows =
        m_next && m_next.decoder && m_output->isOpen() && m_next.decoder->format() == m_output->format();
    if (follows) {
        cancel(m_previous);
        m_previous = std::move(m_current);
        m_current = std::move(m_next);
        m_next = Track{};
        m_endNow = false;
        const std::lock_guard lock(m_timelineMutex);
        m_timeline.append(m_current.entry, m_current.decoder->format().rate);
        return Clock::now();
    }
    m_output->trigger();
    // After a seek to the end nothing of the media is left to hear.
    const qint64 pending = m_output->isOpen() && !m_endNow ? m_output->pendingFrames() : 0;
    if (pending > 0 && !m_paused)
        return std::min(framesFromNow(pending, rate), Clock::now() + std::chrono::milliseconds(200));
    if (pending > 0)
        return std::nullopt;
    // Everything written has been heard.
    if (m_next) {
        Track next = std::move(m_next);
        m_next = Track{};
        const quint64 entry = next.entry;
        dropAll();
        m_sink({Event::MovedOn, entry});
        if (!next.decoder) {
            m_sink({Event::Failed, entry, 0, {}, next.error, false});
            m_idleSince = Clock::now();
            return std::nullopt;
        }
        // Another format: a new stream for it.
        m_output->close();
        m_current = std::move(next);
        m_heardEntry = entry;
        m_idleSince.reset();
        announceOpened(m_current);
        return Clock::now();
    }
    const quint64 entry = m_current.entry;
    dropAll();
    m_idleSince = Clock::now();
    m_sink({Event::Ended, entry});
    return std::nullopt;
}

// Tells when the media after the heard one starts being heard.
void Engine::followHeard() {
    Timeline::Heard heard;
    {
        const std::lock_guard lock(m_timelineMutex);
        const qint64 pending = m_output->pendingFrames();
        heard = m_timeline.heard(pending);
        if (heard.entry == 0 || heard.entry == m_heardEntry)
            return;
        m_timeline.dropHeard(pending);
    }
    m_heardEntry = heard.entry;
    if (heard.entry == m_current.entry) {
        cancel(m_previous);
        m_previous = Track{};
        m_sink({Event::MovedOn, heard.entry});
        announceOpened(m_current);
    }
}

void Engine::releaseIdle() {
    if (!m_idleSince || Clock::now() < *m_idleSince + IdleRelease)
        return;
    m_idleSince.reset();
    if (!m_output->isOpen())
        return;
    if (m_current && m_current.decoder) {
        // Paused: the heard sample is where it goes on, in a new stream.
        retract();
        qint64 frame = m_current.decoded;
        {
            const std::lock_guard lock(m_timelineMutex);
            const Timeline::Heard heard = m_timeline.heard(m_output->pendingFrames());
            if (heard.entry == m_current.entry)
                frame = heard.frame;
        }
        if (m_current.decoder->seek(frame)) {
            m_current.decoded = frame;
            m_current.ended = false;
        }
        m_current.wrote = false;
        m_output->close();
        const std::lock_guard lock(m_timelineMutex);
        m_timeline.reset(m_current.entry, m_current.decoded, m_current.decoder->format().rate);
    } else {
        m_output->close();
    }
    qCDebug(lcAudio, "idle: the sound stream is closed");
}

} // namespace vireon::audio
