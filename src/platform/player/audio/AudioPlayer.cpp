// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/AudioPlayer.h"

#include "core/Logging.h"

#include "core/ClockText.h"
#include "platform/player/MediaText.h"
#include "platform/player/OpenState.h"
#include "platform/player/PlayableTarget.h"
#include "platform/player/audio/Engine.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace vireon::audio {

AudioPlayer::AudioPlayer(const PlayerOptions &options, QObject *parent) : MediaPlayer(parent) {
    auto output = MakeOutput(qgetenv("VIREON_AO"), options.device.toUtf8());
    // The engine's thread posts; Qt drops what is still posted once this
    // object is gone, and the engine is gone before it.
    m_engine = std::make_unique<Engine>(std::move(output), [this](const Engine::Event &event) {
        QMetaObject::invokeMethod(
            this,
            [this, event] {
                switch (event.kind) {
                case Engine::Event::Opened:
                    return opened(event.entry, event.duration, event.tags);
                case Engine::Event::Failed:
                    return failed(event.entry, event.text, event.audioOutput);
                case Engine::Event::MovedOn:
                    return movedOn(event.entry);
                case Engine::Event::Ended:
                    return ended(event.entry);
                case Engine::Event::Title:
                    if (m_live && event.entry == m_entry && event.text != m_streamTitle) {
                        m_streamTitle = event.text;
                        Q_EMIT streamTitleChanged(m_streamTitle);
                    }
                    return;
                }
            },
            Qt::QueuedConnection);
    });
    m_engine->setReplayGain(ReplayGainModeOf(options.replayGain));
}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::setURL(const QString &url) {
    m_url = url;
    m_urlSet = true;
}

void AudioPlayer::play() {
    // An address handed over again starts it again; a plain play resumes.
    if (m_live && !m_urlSet) {
        if (m_paused) {
            m_paused = false;
            m_engine->setPaused(false);
            if (m_loaded)
                setState(runningState());
        }
        return;
    }
    load();
}

void AudioPlayer::load() {
    if (m_url.isEmpty())
        return; // nothing to play, as with nothing selected
    const PlayableTarget target = PlayableTargetOf(m_url);
    clearQueued();
    beginEntry();
    m_paused = false;
    m_entry = ++m_serial;
    if (target.target.isEmpty()) {
        // Refused: the same as a media that fails to open, opening now and
        // failing once the caller has returned.
        m_engine->stop();
        m_refusing = true;
        setState(Transitioning);
        QMetaObject::invokeMethod(
            this,
            [this, entry = m_entry, reason = target.error] {
                if (entry == m_entry && std::exchange(m_refusing, false))
                    fail(reason);
            },
            Qt::QueuedConnection);
        return;
    }
    m_live = true;
    m_engine->play(m_entry, target.target);
    // At once: a monitor tick in between must not read the old media's end
    // as the end of this one.
    setState(Transitioning);
    changeOpenState(openstate::Opening);
}

// A new media in m_url: nothing of the one before it counts any more.
void AudioPlayer::beginEntry() {
    m_live = false;
    m_loaded = false;
    m_refusing = false;
    m_loadedUrl = m_url;
    m_urlSet = false;
    m_duration = 0;
    m_tags = {};
    m_streamTitle.clear();
    m_lastError.clear();
    m_audioFailed = false;
}

void AudioPlayer::opened(quint64 entry, double duration, const MediaTags &tags) {
    if (!m_live || entry != m_entry || m_loaded)
        return;
    m_loaded = true;
    m_duration = duration;
    m_tags = tags;
    changeOpenState(MediaOpen);
    setState(runningState());
}

void AudioPlayer::failed(quint64 entry, const QString &reason, bool audioOutput) {
    if (!m_live || entry != m_entry)
        return;
    clearQueued();
    if (audioOutput) {
        m_lastError = reason;
        if (!std::exchange(m_audioFailureLogged, true))
            qCWarning(lcAudio).noquote() << "no sound output could be opened:" << reason;
        fail(reason);
        m_audioFailed = true;
        Q_EMIT audioOutputError(reason);
        return;
    }
    fail(reason.isEmpty() ? QStringLiteral("not a media that can be played") : reason);
}

// The engine went on to the queued entry: from now on it is ours, opening as
// any media does, with no stopped state in between.
void AudioPlayer::movedOn(quint64 entry) {
    if (entry != m_queuedEntry || m_queuedEntry == 0) {
        // An entry withdrawn too late (its first sample was already heard):
        // it stops, and the media before it has ended.
        if (entry > m_entry) {
            m_engine->stop();
            if (m_live)
                endEntry(Stopped);
        }
        return;
    }
    m_url = std::exchange(m_queuedUrl, QString());
    m_queuedEntry = 0;
    beginEntry();
    m_entry = entry;
    m_live = true;
    m_paused = false;
    // Told first, so that whoever follows the state sees the new entry's row.
    Q_EMIT queuedEntryStarted(m_url);
    setState(Transitioning);
    changeOpenState(openstate::Opening);
}

void AudioPlayer::ended(quint64 entry) {
    if (m_live && entry == m_entry)
        endEntry(Stopped);
}

void AudioPlayer::fail(const QString &reason) {
    m_lastError = reason;
    endEntry(Ready);
}

void AudioPlayer::pause() {
    if (!m_live || m_paused)
        return;
    m_paused = true;
    m_engine->setPaused(true);
    if (m_loaded)
        setState(Paused);
}

void AudioPlayer::stop() {
    if (m_live) {
        clearQueued();
        m_engine->stop();
        endEntry(Stopped);
    } else if (std::exchange(m_refusing, false)) {
        endEntry(Stopped); // a refused address about to fail ends here instead
    } else if (m_state == Ready) {
        setState(Stopped);
    }
}

// Ends our entry: whatever the engine says of it later is ignored. The
// signal comes before the caller goes on, so a caller that switches its
// follow-up off right after a stop never sees it later.
void AudioPlayer::endEntry(State state) {
    m_live = false;
    m_loaded = false;
    setState(state);
    changeOpenState(openstate::Closed);
}

MediaPlayer::State AudioPlayer::runningState() const { return m_paused ? Paused : Playing; }

void AudioPlayer::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT playStateChanged(state);
}

void AudioPlayer::changeOpenState(int openState) {
    m_openState = openState;
    Q_EMIT OpenStateChange(openState);
}

double AudioPlayer::currentPosition() const {
    if (!m_loaded)
        return 0;
    const auto [entry, seconds] = m_engine->heard();
    if (entry != m_entry)
        return 0;
    return m_duration > 0 ? std::clamp(seconds, 0.0, m_duration) : std::max(0.0, seconds);
}

void AudioPlayer::setCurrentPosition(double seconds) {
    if (!m_loaded || !std::isfinite(seconds))
        return;
    seconds = std::max(0.0, seconds);
    if (m_duration > 0)
        seconds = std::min(seconds, m_duration);
    m_engine->seek(m_entry, seconds);
}

QString AudioPlayer::currentPositionString() const { return ClockText(currentPosition()); }

void AudioPlayer::setMute(bool on) {
    m_mute = on;
    applyLevel();
}

void AudioPlayer::setVolume(int volume) {
    // 100 is the file's own level; above it every sample would clip.
    m_volume = std::clamp(volume, 0, 100);
    applyLevel();
}

void AudioPlayer::applyLevel() { m_engine->setLevel({m_volume, m_mute}); }

QString AudioPlayer::mediaName() const {
    return m_loadedUrl.isEmpty() ? QString() : MediaNameOf(m_loadedUrl, m_tags.title);
}

QString AudioPlayer::durationString() const { return ClockText(m_duration); }

QString AudioPlayer::title() const { return m_tags.title; }
QString AudioPlayer::artist() const { return m_tags.artist; }
QString AudioPlayer::album() const { return m_tags.album; }

bool AudioPlayer::queueNext(const QString &url) {
    clearQueued();
    if (!m_live)
        return false; // nothing plays that it could follow
    const PlayableTarget target = PlayableTargetOf(url);
    if (target.target.isEmpty())
        return false;
    m_queuedEntry = ++m_serial;
    m_queuedUrl = url;
    m_engine->queue(m_queuedEntry, target.target);
    return true;
}

void AudioPlayer::clearQueued() {
    if (m_queuedEntry == 0)
        return;
    m_engine->unqueue();
    m_queuedEntry = 0;
    m_queuedUrl.clear();
}

} // namespace vireon::audio
