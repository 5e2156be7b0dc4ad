// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/player/audio/AudioFormat.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vireon::audio {

// The level a stream plays at: 0..100 on the sound server's cubic scale
// (50 sounds like a cube of a half), and mute.
struct Level {
    int volume = 100;
    bool mute = false;
};

// Where the samples go: one stream of one format at a time. The engine's
// thread opens, writes, flushes and closes; any thread may pause it, set its
// level and ask how much is still to be heard.
class AudioOutput {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~AudioOutput() = default;

    // Called (on any thread) when more can be written; the engine waits for
    // it instead of polling.
    void setWakeUp(std::function<void()> wakeUp) { m_wakeUp = std::move(wakeUp); }

    // A stream of format at level, so its first sample is heard at that
    // level; false with the reason in the server's words.
    virtual bool open(const AudioFormat &format, const Level &level, QString *error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual AudioFormat format() const = 0;
    // The stream failed since it opened (the server went away).
    virtual bool broken(QString *reason) const = 0;

    virtual qint64 writableFrames() = 0;
    virtual bool write(const float *samples, qint64 frames) = 0;
    // Frames written and not yet heard.
    virtual qint64 pendingFrames() = 0;
    // When writableFrames() reaches frames, for an output that has no
    // wake-up of its own; nullopt: wake-ups tell.
    virtual std::optional<Clock::time_point> writableAt(qint64 /*frames*/) { return std::nullopt; }

    virtual void setPaused(bool paused) = 0;
    // Drops what has not been heard.
    virtual void flush() = 0;
    // Plays what there is although the server's start threshold is not
    // reached (the end of the last track).
    virtual void trigger() {}
    virtual void setLevel(const Level &level) = 0;

    // How much the server holds: pause, seek and level act on it at once,
    // so a large buffer costs no responsiveness and lets the player sleep.
    static constexpr std::chrono::milliseconds Buffer{2000};
    static constexpr std::chrono::milliseconds Refill{500};

protected:
    void wakeUp() const {
        if (m_wakeUp)
            m_wakeUp();
    }

private:
    std::function<void()> m_wakeUp;
};

// The output VIREON_AO names: "null" (nothing heard, the clock runs in real
// time), "pcm:FILE" (the same, what it plays kept in FILE), "pulse" or unset (PulseAudio or PipeWire's server
// for it); sink: a PulseAudio sink name, empty for the server's default. Another name fails every open, with
// that name in the reason.
std::unique_ptr<AudioOutput> MakeOutput(const QByteArray &name, const QByteArray &sink);

} // namespace vireon::audio
