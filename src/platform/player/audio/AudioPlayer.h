// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MediaPlayer.h"
#include "platform/PlayerModule.h"
#include "platform/player/audio/AudioFormat.h"

#include <memory>

namespace vireon::audio {

class Engine;

// The media player over our own engine (Engine.h). Every call and every
// signal happens on the thread that made it; the engine's thread only posts
// what happened to it.
class AudioPlayer final : public MediaPlayer {
    Q_OBJECT
public:
    // The sink and ReplayGain from options; the kind of output from the
    // environment (VIREON_AO: pulse, the default; null; pcm:FILE).
    explicit AudioPlayer(const PlayerOptions &options, QObject *parent = nullptr);
    ~AudioPlayer() override;

    QString URL() const override { return m_url; }
    void setURL(const QString &url) override;
    State playState() const override { return m_state; }
    int openState() const override { return m_openState; }

    void play() override;
    void pause() override;
    void stop() override;

    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    QString currentPositionString() const override;

    bool mute() const override { return m_mute; }
    void setMute(bool on) override;
    int volume() const override { return m_volume; }
    void setVolume(int volume) override;

    QString mediaName() const override;
    double duration() const override { return m_duration; }
    QString durationString() const override;
    QString title() const override;
    QString artist() const override;
    QString album() const override;
    int bufferingProgress() const override { return 0; }

    bool queueNext(const QString &url) override;
    void clearQueued() override;
    QString queued() const override { return m_queuedUrl; }
    QString lastError() const override { return m_lastError; }
    bool audioOutputFailed() const override { return m_audioFailed; }

    // What a live stream announces as its current title (ICY); "" when none.
    QString streamTitle() const override { return m_streamTitle; }

private:
    void load();
    void beginEntry();
    void endEntry(State state);
    void fail(const QString &reason);
    void setState(State state);
    void changeOpenState(int openState);
    State runningState() const;
    void applyLevel();
    void opened(quint64 entry, double duration, const MediaTags &tags);
    void failed(quint64 entry, const QString &reason, bool audioOutput);
    void movedOn(quint64 entry);
    void ended(quint64 entry);

    std::unique_ptr<Engine> m_engine;
    quint64 m_serial = 0; // the last entry number given out

    QString m_url;       // what the program set
    QString m_loadedUrl; // what was last handed to the engine
    bool m_urlSet = false;
    quint64 m_entry = 0; // the media whose events count
    bool m_live = false; // m_entry is opening or open, not yet ended
    bool m_loaded = false;
    bool m_refusing = false; // a refused address fails once the caller has returned

    quint64 m_queuedEntry = 0;
    QString m_queuedUrl;

    State m_state = Stopped;
    int m_openState = 0;
    bool m_paused = false;
    double m_duration = 0;
    MediaTags m_tags;
    QString m_streamTitle;

    QString m_lastError;
    bool m_audioFailed = false;
    bool m_audioFailureLogged = false;

    int m_volume = 100;
    bool m_mute = false;
};

} // namespace vireon::audio
