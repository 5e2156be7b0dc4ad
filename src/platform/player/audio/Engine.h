// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/player/audio/AudioOutput.h"
#include "platform/player/audio/Decoder.h"
#include "platform/player/audio/ReplayGain.h"
#include "platform/player/audio/SampleScratch.h"
#include "platform/player/audio/Timeline.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vireon::audio {

// The playing pipeline: one thread decodes the current media straight into
// the one long-lived stream of the output, opens the queued one ahead and
// lets its first sample follow the current one's last in the same stream.
// It sleeps in the output's wake-ups (no timers) and, once paused or
// stopped for IdleRelease, closes the stream.
//
// Entries are numbers the caller gives each media. Every call returns at
// once; what happens is told through the sink, on the engine's thread.
class Engine {
public:
    struct Event {
        enum Kind {
            Opened,  // entry is open and heard from now (duration, tags)
            Failed,  // entry could not be opened or played (text; audioOutput)
            MovedOn, // the queued entry's first sample is heard; Opened follows
            Ended,   // entry's last sample has been heard, nothing follows
            Title,   // a live stream announced a title (text)
        } kind;
        quint64 entry = 0;
        double duration = 0; // seconds, 0 while unknown
        MediaTags tags = {};
        QString text = {};
        bool audioOutput = false; // the failure was the output's, not the media's
    };
    using Sink = std::function<void(const Event &)>;

    Engine(std::unique_ptr<AudioOutput> output, Sink sink);
    ~Engine();

    // Replaces whatever plays by target (PlayableTargetOf's), and drops the
    // queued entry.
    void play(quint64 entry, const QByteArray &target);
    void queue(quint64 entry, const QByteArray &target);
    void unqueue();
    void setPaused(bool paused);
    void seek(quint64 entry, double seconds);
    void stop();
    void setLevel(const Level &level);
    void setReplayGain(ReplayGainMode mode);

    // The entry heard now and the second of it; entry 0 when none.
    std::pair<quint64, double> heard() const;

    static constexpr std::chrono::seconds IdleRelease{10};

private:
    struct Track {
        quint64 entry = 0;
        std::unique_ptr<Decoder> decoder;
        QString error;
        bool opening = false;
        bool ended = false; // decoded to its end
        bool wrote = false; // some of it reached the output
        qint64 decoded = 0; // frames read so far (a seek sets it)
        float gain = 1;
        QString streamTitle; // the last one told
        std::shared_ptr<std::atomic_bool> cancel;
        explicit operator bool() const { return entry != 0; }
    };
    struct Command {
        enum Kind { Play, Queue, Unqueue, Pause, Seek, Stop, Opened, Quit } kind;
        quint64 entry = 0;
        QByteArray target = {};
        double seconds = 0;
        bool flag = false;
        std::unique_ptr<Decoder> decoder = {};
        QString error = {};
    };

    void post(Command command);
    void run();
    void apply(Command &command);
    void startOpen(Track &track, const QByteArray &target);
    void opened(Command &command);
    void dropAll();
    void cancel(Track &track);
    // One round of work; returns when to look again (nullopt: at the next
    // wake-up or command).
    std::optional<AudioOutput::Clock::time_point> step();
    bool writeSome(qint64 writable);
    std::optional<AudioOutput::Clock::time_point> afterEnd();
    void followHeard();
    void retract();
    void seekTo(double seconds);
    bool ensureOutput();
    void fail(Track &track, const QString &reason, bool audioOutput);
    void announceOpened(const Track &track);
    void releaseIdle();
    AudioOutput::Clock::time_point framesFromNow(qint64 frames, int rate) const;

    std::unique_ptr<AudioOutput> m_output;
    Sink m_sink;

    std::mutex m_mutex; // the commands and the wake-up
    std::condition_variable m_changed;
    std::vector<Command> m_commands;
    bool m_woken = false;

    // The engine thread's own.
    Track m_previous; // still being heard; m_current follows it in the stream
    Track m_current;  // being decoded
    Track m_next;     // queued: opening or open, waiting for m_current's end
    quint64 m_heardEntry = 0;
    bool m_paused = false;
    bool m_endNow = false; // a seek reached the end: nothing more is heard of it
    Level m_level;
    ReplayGainMode m_replayGain = ReplayGainMode::Off;
    std::optional<AudioOutput::Clock::time_point> m_idleSince;
    SampleScratch m_buffer;
    std::list<std::thread> m_openers;

    mutable std::mutex m_timelineMutex; // the timeline and the write that moves it
    Timeline m_timeline;

    std::thread m_thread;
};

} // namespace vireon::audio
