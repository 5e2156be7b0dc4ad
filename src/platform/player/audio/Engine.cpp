// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's commands and its thread's loop: opening, queueing, failing,
// seeking and what is heard; the writing is in EngineWriting.cpp.
#include "platform/player/audio/Engine.h"

#include "core/Logging.h"

#include "platform/player/audio/MediaOpener.h"

#include <algorithm>
#include <cmath>

namespace vireon::audio {

namespace {

using Clock = AudioOutput::Clock;

double Seconds(qint64 frames, int rate) { return rate > 0 ? static_cast<double>(frames) / rate : 0; }

} // namespace

Engine::Engine(std::unique_ptr<AudioOutput> output, Sink sink)
    : m_output(std::move(output)), m_sink(std::move(sink)) {
    m_output->setWakeUp([this] {
        {
            const std::lock_guard lock(m_mutex);
            m_woken = true;
        }
        m_changed.notify_one();
    });
    m_thread = std::thread([this] { run(); });
}

Engine::~Engine() {
    post({Command::Quit});
    m_thread.join();
}

void Engine::post(Command command) {
    {
        const std::lock_guard lock(m_mutex);
        m_commands.push_back(std::move(command));
    }
    m_changed.notify_one();
}

void Engine::play(quint64 entry, const QByteArray &target) {
    // Heard at once: the old media stops sounding before its decoder is gone.
    m_output->setPaused(false);
    post({Command::Play, entry, target});
}

void Engine::queue(quint64 entry, const QByteArray &target) { post({Command::Queue, entry, target}); }

void Engine::unqueue() { post({Command::Unqueue}); }

void Engine::setPaused(bool paused) {
    // The server corks now, whatever the engine's thread is busy with.
    m_output->setPaused(paused);
    post({Command::Pause, 0, {}, 0, paused});
}

void Engine::seek(quint64 entry, double seconds) { post({Command::Seek, entry, {}, seconds}); }

void Engine::stop() { post({Command::Stop}); }

void Engine::setLevel(const Level &level) {
    {
        const std::lock_guard lock(m_timelineMutex);
        m_level = level;
    }
    m_output->setLevel(level);
}

void Engine::setReplayGain(ReplayGainMode mode) {
    const std::lock_guard lock(m_timelineMutex);
    m_replayGain = mode;
}

std::pair<quint64, double> Engine::heard() const {
    const std::lock_guard lock(m_timelineMutex);
    const Timeline::Heard heard = m_timeline.heard(m_output->pendingFrames());
    return {heard.entry, Seconds(heard.frame, heard.rate)};
}

void Engine::run() {
    for (;;) {
        std::vector<Command> commands;
        {
            std::unique_lock lock(m_mutex);
            commands.swap(m_commands);
            m_woken = false;
        }
        for (Command &command : commands) {
            if (command.kind == Command::Quit) {
                dropAll();
                for (std::thread &opener : m_openers)
                    opener.join();
                m_output.reset();
                return;
            }
            apply(command);
        }
        const std::optional<Clock::time_point> until = step();
        std::unique_lock lock(m_mutex);
        const auto ready = [this] { return m_woken || !m_commands.empty(); };
        if (!until)
            m_changed.wait(lock, ready);
        else if (*until > Clock::now())
            m_changed.wait_until(lock, *until, ready);
    }
}

void Engine::apply(Command &command) {
    switch (command.kind) {
    case Command::Play:
        dropAll();
        m_paused = false;
        m_idleSince.reset();
        m_current.entry = command.entry;
        m_heardEntry = command.entry;
        startOpen(m_current, command.target);
        break;
    case Command::Queue:
        retract();
        cancel(m_next);
        m_next = Track{};
        m_next.entry = command.entry;
        startOpen(m_next, command.target);
        break;
    case Command::Unqueue:
        retract();
        cancel(m_next);
        m_next = Track{};
        break;
    case Command::Pause:
        m_paused = command.flag;
        if (m_paused)
            m_idleSince = Clock::now();
        else
            m_idleSince.reset();
        break;
    case Command::Seek:
        if (command.entry == m_previous.entry && m_previous) {
            // Still heard although decoding went on to the next media.
            retract();
        }
        if (command.entry == m_current.entry && m_current.decoder)
            seekTo(command.seconds);
        break;
    case Command::Stop:
        dropAll();
        m_idleSince = Clock::now();
        break;
    case Command::Opened:
        opened(command);
        break;
    case Command::Quit:
        break;
    }
}

void Engine::startOpen(Track &track, const QByteArray &target) {
    track.opening = true;
    // Not make_shared: GCC 12's UBSan checks the vptr of make_shared's control
    // block inside its own constructor, before it is stored, and in fresh
    // memory reports an "invalid vptr" that is not there.
    track.cancel = std::shared_ptr<std::atomic_bool>(new std::atomic_bool(false));
    // Opens can block (a network address, up to its deadline): each runs on
    // a thread of its own, so play, pause and stop never wait for one.
    m_openers.emplace_back([this, entry = track.entry, target, cancel = track.cancel] {
        Command result{Command::Opened, entry};
        result.decoder = OpenMedia(target, cancel.get(), &result.error);
        if (!result.decoder && result.error.isEmpty())
            result.error = QStringLiteral("not a media that can be played");
        post(std::move(result));
    });
    // Threads whose open is long done are joined now and then.
    while (m_openers.size() > 8) {
        m_openers.front().join();
        m_openers.pop_front();
    }
}

void Engine::cancel(Track &track) {
    if (track.cancel)
        *track.cancel = true;
    if (track.decoder)
        track.decoder->abort();
}

void Engine::opened(Command &command) {
    Track *track = command.entry == m_current.entry && m_current.opening ? &m_current
                   : command.entry == m_next.entry && m_next.opening     ? &m_next
                                                                         : nullptr;
    if (!track)
        return; // no longer wanted
    track->opening = false;
    track->error = command.error;
    track->decoder = std::move(command.decoder);
    if (track->decoder) {
        const std::lock_guard lock(m_timelineMutex);
        track->gain = ReplayGainFactor(track->decoder->tags(), m_replayGain);
    }
    if (track != &m_current)
        return; // told when it is heard
    if (!m_current.decoder)
        return fail(m_current, m_current.error, false);
    announceOpened(m_current);
}

void Engine::announceOpened(const Track &track) {
    const qint64 length = track.decoder->length();
    const AudioFormat format = track.decoder->format();
    m_sink(
        {Event::Opened, track.entry, length > 0 ? Seconds(length, format.rate) : 0, track.decoder->tags()});
}

void Engine::fail(Track &track, const QString &reason, bool audioOutput) {
    const quint64 entry = track.entry;
    if (&track == &m_current) {
        dropAll();
        m_idleSince = Clock::now();
    } else {
        cancel(track);
        track = Track{};
    }
    m_sink({Event::Failed, entry, 0, {}, reason, audioOutput});
}

void Engine::dropAll() {
    for (Track *track : {&m_previous, &m_current, &m_next}) {
        cancel(*track);
        *track = Track{};
    }
    m_heardEntry = 0;
    m_endNow = false;
    if (m_output->isOpen())
        m_output->flush();
    const std::lock_guard lock(m_timelineMutex);
    m_timeline.clear();
}

// Samples of the current (queued) media were written after the heard one's:
// dropped, and the heard one goes on from where it is heard, so a withdrawn
// or replaced decision is never heard.
void Engine::retract() {
    if (!m_previous)
        return;
    qint64 frame = 0;
    {
        const std::lock_guard lock(m_timelineMutex);
        const Timeline::Heard heard = m_timeline.heard(m_output->pendingFrames());
        frame = heard.entry == m_previous.entry ? heard.frame : m_previous.decoded;
    }
    m_output->flush();
    // What was decoded of the queued media is read again from its start.
    if (m_current.decoder && m_current.decoder->seek(0)) {
        m_current.decoded = 0;
        m_current.ended = false;
        m_current.wrote = false;
        cancel(m_next);
        m_next = std::move(m_current);
    } else {
        cancel(m_current);
    }
    m_current = std::move(m_previous);
    m_previous = Track{};
    m_current.ended = !m_current.decoder->seek(frame);
    m_current.decoded = frame;
    const std::lock_guard lock(m_timelineMutex);
    m_timeline.reset(m_current.entry, frame, m_current.decoder->format().rate);
}

void Engine::seekTo(double seconds) {
    Decoder &decoder = *m_current.decoder;
    const int rate = decoder.format().rate;
    const qint64 length = decoder.length();
    qint64 frame = std::isfinite(seconds) ? static_cast<qint64>(std::max(0.0, seconds) * rate + 0.5) : 0;
    if (length >= 0)
        frame = std::min(frame, length);
    if (length >= 0 && frame >= length) {
        // At the end: it ends as at its own end, paused or not.
        m_current.ended = true;
        m_endNow = true;
    } else if (decoder.seek(frame)) {
        m_current.ended = false;
    } else {
        return; // a stream that cannot seek plays on
    }
    m_current.decoded = frame;
    if (m_output->isOpen())
        m_output->flush();
    const std::lock_guard lock(m_timelineMutex);
    m_timeline.reset(m_current.entry, frame, rate);
}

} // namespace vireon::audio
