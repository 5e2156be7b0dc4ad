#pragma once

#include "platform/MediaPlayer.h"

#include <QHash>

#include <atomic>
#include <cstdint>

struct mpv_handle;
struct mpv_event;
struct mpv_event_end_file;
struct mpv_event_property;
struct mpv_event_log_message;
struct mpv_node;

namespace vireon {

// The media player over libmpv. Every call and every signal happens on the
// thread that made it; mpv's own threads only wake that thread up.
class MpvPlayer final : public MediaPlayer {
    Q_OBJECT
public:
    // nullptr when libmpv cannot be started; the reason goes to stderr.
    static MpvPlayer *create(QObject *parent);
    ~MpvPlayer() override;

    QString URL() const override { return url_; }
    void setURL(const QString &url) override;
    State playState() const override { return static_cast<State>(state_); }
    int openState() const override { return openState_; }

    void play() override;
    void pause() override;
    void stop() override;

    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    QString currentPositionString() const override;

    bool mute() const override;
    void setMute(bool on) override;
    int volume() const override;
    void setVolume(int volume) override;

    QString mediaName() const override;
    double duration() const override { return duration_; }
    QString durationString() const override;
    QString title() const override;
    QString artist() const override;
    QString album() const override;
    int bufferingProgress() const override { return buffering_; }

    bool queueNext(const QString &url) override;
    void clearQueued() override;
    QString queued() const override { return queuedUrl_; }
    QString lastError() const override { return lastError_; }
    bool audioOutputFailed() const override { return audioFailed_; }

private:
    MpvPlayer(mpv_handle *mpv, QObject *parent);
    static void wakeup(void *self);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void onStartFile(int64_t entry);
    void onFileLoaded();
    void onEndFile(const mpv_event_end_file &end);
    void onProperty(uint64_t which, const mpv_event_property &property);
    void onLogMessage(const mpv_event_log_message &message);
    void adoptQueued();
    void beginEntry();
    void dropQueued();
    void fail(const QString &reason);
    void readTags(const mpv_node &map);
    void load();
    void endEntry(int state);
    void setState(int state);
    void changeOpenState(int openState);
    int runningState() const;
    QString tag(const char *key) const;
    void followOutput();
    void expectOutput();
    bool setOutputLevel();
    void useSoftwareLevel();
    bool holdForOutput();
    void releaseHold();

    mpv_handle *mpv_;
    std::atomic_bool drainQueued_{false};

    QString url_;         // what the program set
    QString loadedUrl_;   // what was last handed to mpv
    bool urlSet_ = false; // setURL() since the last load: play() loads again
    // The playlist entry whose events count; events of any other entry (the
    // one a loadfile replaced, or one stop() ended) are ignored.
    int64_t entry_ = -1;
    bool entryLive_ = false;   // entry_ is opening or open, not yet ended
    bool entryLoaded_ = false; // entry_ reached file-loaded

    // The entry mpv goes on to when entry_ ends (loadfile … append).
    int64_t queuedEntry_ = -1;
    QString queuedUrl_;
    // entry_ has played to its end and mpv is starting the queued entry.
    bool awaitingQueued_ = false;

    QString lastError_;
    QString aoMessages_; // what the audio output said while the entry opened
    bool audioFailed_ = false;
    bool audioFailureLogged_ = false;
    bool audioReportPending_ = false;
    quint64 loadSerial_ = 0; // tells a refusal still to come from a newer load
    bool refusing_ = false;  // a refused address fails once the caller has returned

    int state_ = Stopped;
    int openState_ = 0;
    bool paused_ = false;      // what we last asked of mpv's pause
    bool cachePaused_ = false; // mpv waits for its network cache
    int buffering_ = 0;
    double duration_ = 0;
    QHash<QString, QString> tags_; // keys lower-cased: tag names vary in case

    // What the program set; heard through the output's stream while
    // onOutput_, else through mpv's software volume and mute.
    int volume_ = 100;
    bool mute_ = false;
    bool onOutput_ = false;
    // A load that will open a new stream keeps mpv paused until the stream
    // has our level (MpvPlayerVolume.cpp); paused_ stays what the program asked.
    bool holdingForOutput_ = false;
    bool outputHasStream_ = true; // until an output has told otherwise
};

} // namespace vireon
