// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace vireon {

// What the program needs of a media player. One real backend (our engine, loaded
// at run time), a proxy that queues commands until it is there, and a scripted
// fake for tests.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    // playState values
    enum State {
        Stopped = 1,
        Paused = 2,
        Playing = 3,
        Buffering = 6,
        Transitioning = 9,
        Ready = 10, // a media that failed to open
    };
    Q_ENUM(State)
    // openState value while a media is open
    static constexpr int MediaOpen = 13;

    using QObject::QObject;
    ~MediaPlayer() override = default;

    // "" while nothing has been loaded. stop() keeps it, so play() after stop
    // starts the same media again.
    virtual QString URL() const = 0;
    virtual void setURL(const QString &url) = 0;

    virtual State playState() const = 0;
    virtual int openState() const = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

    // Seconds. Setting it seeks; a seek is clamped to the media's length.
    virtual double currentPosition() const = 0;
    virtual void setCurrentPosition(double seconds) = 0;
    virtual QString currentPositionString() const = 0; // "mm:ss"

    virtual bool mute() const = 0;
    virtual void setMute(bool on) = 0;
    virtual int volume() const = 0;
    virtual void setVolume(int volume) = 0; // clamped to 0..100

    // The current media: the title tag, else the file name without extension.
    virtual QString mediaName() const = 0;
    virtual double duration() const = 0;        // 0 while unknown
    virtual QString durationString() const = 0; // "00:00" while unknown
    // The current media's own tags, "" where it has none (mediaName() falls
    // back to the file name; these do not).
    virtual QString title() const = 0;
    virtual QString artist() const = 0;
    virtual QString album() const = 0;

    virtual int bufferingProgress() const = 0; // percent

    // A play is likely soon (the pointer went down on a play control): a
    // backend that is loaded on first use may begin loading now.
    virtual void prepare() {}

    // The next entry, played straight after the current media ends, with no
    // stopped state and no new audio stream in between (gapless). At most one
    // entry is queued: a new one replaces it. play() of an address, stop()
    // and a media that fails withdraw it too. A path the player would refuse
    // is not queued (false): the end of the current media then reads as a
    // stop, and the caller starts that row the ordinary way, failing as a
    // media does.
    // A player that cannot do this keeps the defaults: nothing is queued.
    virtual bool queueNext(const QString &url) {
        Q_UNUSED(url);
        return false;
    }
    virtual void clearQueued() {}
    // "" while nothing is queued.
    virtual QString queued() const { return {}; }

    // Why the last media failed (state 10), in the system's words; empty
    // while the last open went well. audioOutputFailed() tells whether it was
    // the sound output rather than the media: then no other media would play
    // either.
    virtual QString lastError() const { return {}; }
    virtual bool audioOutputFailed() const { return false; }

    // What a live stream announces as its current title (ICY StreamTitle);
    // "" for anything else and until it says.
    virtual QString streamTitle() const { return {}; }

Q_SIGNALS:
    // Raised when a media starts opening, when it is open, and when it ends for
    // any reason (its end, a stop, an error).
    void OpenStateChange(int newState);
    // Not part of the monitor's contract: lets observers (MPRIS) follow state
    // without polling.
    void playStateChanged(vireon::MediaPlayer::State newState);
    // The player moved on to the queued entry without stopping: URL() is now
    // that entry's, it is opening (state 9, then OpenStateChange as for any
    // media), and nothing is queued any more.
    void queuedEntryStarted(const QString &url);
    // streamTitle() changed.
    void streamTitleChanged(const QString &title);
    // A media failed because no sound output could be opened; reason in the
    // system's words. Raised on every such failure; logged once.
    void audioOutputError(const QString &reason);
};

} // namespace vireon
