#include "platform/player/audio/Engine.h"

#include "platform/player/audio/MediaOpener.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcAudio)

namespace vireon::audio {

namespace {

using Clock = AudioOutput::Clock;

// Decoded and written at once; a smaller first piece after a start or a
// seek lets the server begin sooner.
constexpr qint64 ChunkMs = 250;
constexpr qint64 FirstChunkMs = 40;

double Seconds(qint64 frames, int rate) { return rate > 0 ? static_cast<double>(frames) / rate : 0; }

} // namespace

Engine::Engine(std::unique_ptr<AudioOutput> output, Sink sink) : m_output(std::move(output)), m_sink(std::move(sink)) {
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
    track.cancel = std::make_shared<std::atomic_bool>(false);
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
                   : command.entry == m_next.entry && m_next.opening   ? &m_next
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
    m_sink({Event::Opened, track.entry, length > 0 ? Seconds(length, format.rate) : 0, track.decoder->tags()});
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
        const qint64 wanted = m_current.wrote ? chunk : format.rate * FirstChunkMs / 1000;
        if (writable < std::min(wanted, chunk) || !writeSome(std::min(writable, chunk)))
            break;
        if (!m_current || m_current.ended)
            return std::optional(Clock::now()); // look at what follows at once
    }
    if (!m_current)
        return std::nullopt;
    std::optional<Clock::time_point> until =
        m_output->writableAt(format.rate * AudioOutput::Refill.count() / 1000);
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
    m_buffer.resize(static_cast<size_t>(frames * channels));
    const qint64 got = decoder.read(m_buffer.data(), frames);
    if (got <= 0) {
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
            m_buffer[static_cast<size_t>(i)] = std::clamp(m_buffer[static_cast<size_t>(i)] * m_current.gain, -1.0f, 1.0f);
    }
    const std::lock_guard lock(m_timelineMutex);
    if (!m_output->write(m_buffer.data(), got))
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
    const bool follows = m_next && m_next.decoder && m_output->isOpen() &&
                         m_next.decoder->format() == m_output->format();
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
