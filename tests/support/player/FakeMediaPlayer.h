// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MediaPlayer.h"

#include <QStringList>

namespace vireon {

// A media player stepped by the test, with no timers: the test says when a
// media has opened, failed, advanced, buffered or ended. Between steps it
// answers like the real player: play() after setURL() (even of the same
// address), after a stop or a failure begins opening at once (state 9,
// OpenStateChange) and the test then calls finishOpen() or fail(); a plain
// play() while paused resumes; stop() keeps URL and raises OpenStateChange
// before it returns; a seek to the length or beyond ends the media. With an
// entry queued, reachEnd() moves on to it without stopping
// (queuedEntryStarted, state 9, OpenStateChange) and the test finishes or
// fails its open as for any media.
//
// Every command is recorded, in order, as text: "setURL <url>", "play",
// "pause", "stop", "seek <seconds>", "volume <as given>", "mute on|off",
// "queueNext <url>", "clearQueued".
class FakeMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    explicit FakeMediaPlayer(QObject *parent = nullptr);

    // Steps.
    void beginOpen(const QString &url); // state 9, OpenStateChange
    void finishOpen(double length, const QString &title = {}, const QString &author = {},
                    const QString &album = {});  // open, 3 (2 if paused)
    void fail(const QString &reason = {});       // state 10, OpenStateChange
    void failAudioOutput(const QString &reason); // as fail(), for want of a sound output
    void advance(double seconds);                // while playing; stops at the length
    void buffer(int percent);                    // below 100: state 6; 100: playing again
    void reachEnd();                             // state 1, OpenStateChange; or on to the queued entry

    QStringList commands() const { return m_commands; }
    void clearCommands() { m_commands.clear(); }

    QString URL() const override { return m_url; }
    void setURL(const QString &url) override;
    State playState() const override { return static_cast<State>(m_state); }
    int openState() const override { return m_openState; }
    void play() override;
    void pause() override;
    void stop() override;
    double currentPosition() const override { return m_position; }
    void setCurrentPosition(double seconds) override;
    QString currentPositionString() const override;
    bool mute() const override { return m_mute; }
    void setMute(bool on) override;
    int volume() const override { return m_volume; }
    void setVolume(int volume) override;
    QString mediaName() const override;
    double duration() const override { return m_duration; }
    QString durationString() const override;
    QString title() const override { return m_title; }
    QString artist() const override { return m_author; }
    QString album() const override { return m_album; }
    int bufferingProgress() const override { return m_buffering; }
    void prepare() override { ++m_prepares; }
    int prepares() const { return m_prepares; } // how often a play was said to be near
    bool queueNext(const QString &url) override;
    void clearQueued() override;
    QString queued() const override { return m_queued; }
    QString lastError() const override { return m_lastError; }
    QString streamTitle() const override { return m_streamTitle; }
    // A live stream announces its current title.
    void announceStreamTitle(const QString &title) {
        m_streamTitle = title;
        Q_EMIT streamTitleChanged(title);
    }
    bool audioOutputFailed() const override { return m_audioFailed; }

private:
    int m_prepares = 0;
    void end(int state);
    void setState(int state);
    void changeOpenState(int openState);
    int runningState() const;

    QStringList m_commands;
    QString m_url, m_loadedUrl, m_queued, m_lastError, m_streamTitle;
    bool m_urlSet = false, m_audioFailed = false;
    bool m_live = false, m_loaded = false, m_paused = false, m_buffering6 = false;
    int m_state = Stopped, m_openState = 0, m_volume = 100, m_buffering = 0;
    bool m_mute = false;
    double m_position = 0, m_duration = 0;
    QString m_title, m_author, m_album;
};

} // namespace vireon
