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

    QStringList commands() const { return commands_; }
    void clearCommands() { commands_.clear(); }

    QString URL() const override { return url_; }
    void setURL(const QString &url) override;
    State playState() const override { return static_cast<State>(state_); }
    int openState() const override { return openState_; }
    void play() override;
    void pause() override;
    void stop() override;
    double currentPosition() const override { return position_; }
    void setCurrentPosition(double seconds) override;
    QString currentPositionString() const override;
    bool mute() const override { return mute_; }
    void setMute(bool on) override;
    int volume() const override { return volume_; }
    void setVolume(int volume) override;
    QString mediaName() const override;
    double duration() const override { return duration_; }
    QString durationString() const override;
    QString title() const override { return title_; }
    QString artist() const override { return author_; }
    QString album() const override { return album_; }
    int bufferingProgress() const override { return buffering_; }
    void prepare() override { ++m_prepares; }
    int prepares() const { return m_prepares; } // how often a play was said to be near
    bool queueNext(const QString &url) override;
    void clearQueued() override;
    QString queued() const override { return queued_; }
    QString lastError() const override { return lastError_; }
    bool audioOutputFailed() const override { return audioFailed_; }

private:
    int m_prepares = 0;
    void end(int state);
    void setState(int state);
    void changeOpenState(int openState);
    int runningState() const;

    QStringList commands_;
    QString url_, loadedUrl_, queued_, lastError_;
    bool urlSet_ = false, audioFailed_ = false;
    bool live_ = false, loaded_ = false, paused_ = false, buffering6_ = false;
    int state_ = Stopped, openState_ = 0, volume_ = 100, buffering_ = 0;
    bool mute_ = false;
    double position_ = 0, duration_ = 0;
    QString title_, author_, album_;
};

} // namespace vireon
