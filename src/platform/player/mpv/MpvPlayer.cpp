#include "platform/player/mpv/MpvPlayer.h"

#include "core/Logging.h"

#include "platform/player/BoundedRun.h"
#include "platform/player/OpenState.h"
#include "platform/player/PlayableTarget.h"
#include "platform/player/mpv/MpvCommands.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <utility>


namespace vireon {

namespace {

enum Observed : uint64_t { PausedForCache = 1, CacheBuffering, Duration, Metadata, IdleActive };

// Past this, shutting down leaves libmpv to itself: a player that does not
// stop must not keep the program (and its single-instance name) alive.
constexpr std::chrono::milliseconds StopLimit{1500};

} // namespace

MpvPlayer *MpvPlayer::create(QObject *parent) {
    // mpv parses numbers with the C library and refuses to start under a
    // locale whose decimal point is not ".". QApplication has set the user's.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *mpv = mpv_create();
    if (!mpv) {
        qCWarning(lcMpv, "libmpv could not be created");
        return nullptr;
    }
    // No user configuration, scripts or downloader: addresses come from
    // outside, and the program's behaviour must not depend on ~/.config/mpv.
    const std::pair<const char *, const char *> options[] = {
        {"vid", "no"},
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"terminal", "no"},
        {"idle", "yes"},
        {"audio-display", "no"},
        {"input-default-bindings", "no"},
        // libmpv's built-in scripts would each start a Lua state (measured:
        // 5.4 MiB and two threads for nothing a headless player shows), and
        // the folder of every track would be scanned for subtitles and covers.
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"autoload-files", "no"},
        // mpv's own 60 s per try would hold the list on a dead address for
        // minutes across the monitor's retries.
        {"network-timeout", "10"},
        // The queued entry follows without a new audio stream ("weak": a
        // format change still reopens it), and is opened while the current
        // one plays.
        {"gapless-audio", "weak"},
        {"prefetch-playlist", "yes"},
        // PulseAudio asks for audio as often as its buffer is short: at
        // mpv's 100 ms, playing cost 1.2 % of a core, at 250 ms 0.6 %
        // (bench/mpv_memory.sh). Pause, seek and stop act on the server's
        // stream at once, and so do volume and mute, which are set on the
        // stream itself (MpvPlayerVolume.cpp).
        {"pulse-buffer", "250"},
        // The sound server remembers a stream's volume by this name: ours
        // must not become the level that mpv itself next starts at.
        {"audio-client-name", "Vireon"},
    };
    for (const auto &[name, value] : options)
        mpv_set_option_string(mpv, name, value);
    if (const char *ao = std::getenv("VIREON_AO"); ao && *ao)
        mpv_set_option_string(mpv, "ao", ao);
    if (const int rc = mpv_initialize(mpv); rc < 0) {
        qCWarning(lcMpv, "libmpv could not start: %s", mpv_error_string(rc));
        mpv_terminate_destroy(mpv);
        return nullptr;
    }
    return new MpvPlayer(mpv, parent);
}

MpvPlayer::MpvPlayer(mpv_handle *mpv, QObject *parent) : MediaPlayer(parent), mpv_(mpv) {
    mpv_observe_property(mpv_, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, CacheBuffering, "cache-buffering-state", MPV_FORMAT_INT64);
    mpv_observe_property(mpv_, Duration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv_, Metadata, "metadata", MPV_FORMAT_NODE);
    mpv_observe_property(mpv_, IdleActive, "idle-active", MPV_FORMAT_FLAG);
    // The audio output's own words say why no sound could be opened.
    mpv_request_log_messages(mpv_, "warn");
    mpv_set_wakeup_callback(mpv_, &MpvPlayer::wakeup, this);
}

MpvPlayer::~MpvPlayer() {
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    mpv_handle *mpv = std::exchange(mpv_, nullptr);
    if (!RunWithin([mpv] { mpv_terminate_destroy(mpv); }, StopLimit))
        qCWarning(lcMpv, "libmpv did not stop within %lld ms; leaving it behind",
                  static_cast<long long>(StopLimit.count()));
}

// Runs on any of mpv's threads: only ask the UI thread to drain the events.
void MpvPlayer::wakeup(void *self) {
    auto *player = static_cast<MpvPlayer *>(self);
    if (!player->drainQueued_.exchange(true))
        QMetaObject::invokeMethod(player, &MpvPlayer::drainEvents, Qt::QueuedConnection);
}

void MpvPlayer::drainEvents() {
    // Cleared first: a wakeup that comes while we drain queues one more pass.
    drainQueued_ = false;
    for (;;) {
        const mpv_event *event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
    if (std::exchange(audioReportPending_, false)) {
        if (!aoMessages_.isEmpty())
            lastError_ = aoMessages_;
        if (!std::exchange(audioFailureLogged_, true))
            qCWarning(lcMpv).noquote() << "no sound output could be opened:" << lastError_;
        Q_EMIT audioOutputError(lastError_);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event) {
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        onStartFile(static_cast<const mpv_event_start_file *>(event.data)->playlist_entry_id);
        break;
    case MPV_EVENT_FILE_LOADED:
        onFileLoaded();
        break;
    case MPV_EVENT_END_FILE:
        onEndFile(*static_cast<const mpv_event_end_file *>(event.data));
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        onProperty(event.reply_userdata, *static_cast<const mpv_event_property *>(event.data));
        break;
    case MPV_EVENT_AUDIO_RECONFIG:
        followOutput();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // A second chance for the hand-over, not a reset of a level that the
        // desktop's mixer may have changed since (seeks restart playback too).
        if (!onOutput_)
            followOutput();
        releaseHold(); // whatever the output did, the media is ready to go
        break;
    case MPV_EVENT_LOG_MESSAGE:
        onLogMessage(*static_cast<const mpv_event_log_message *>(event.data));
        break;
    default:
        break;
    }
}

void MpvPlayer::onStartFile(int64_t entry) {
    if (entryLive_ && entry == entry_) {
        setState(Transitioning);
        if (openState_ != openstate::Opening)
            changeOpenState(openstate::Opening);
        return;
    }
    if (entry == queuedEntry_) {
        adoptQueued();
        return;
    }
    // An entry we no longer follow (one that a withdrawal came too late to
    // remove, or the rest of a playlist address): nothing may play unseen.
    if (!entryLive_) {
        mpvcmd::run(mpv_, {"stop"});
        if (std::exchange(awaitingQueued_, false))
            endEntry(Stopped);
    }
}

// mpv went on to the queued entry: from now on it is ours, opening as any
// media does, with no stopped state in between.
void MpvPlayer::adoptQueued() {
    const int64_t entry = std::exchange(queuedEntry_, -1);
    url_ = std::exchange(queuedUrl_, QString());
    beginEntry();
    entry_ = entry;
    entryLive_ = true;
    // Told first, so that whoever follows the state sees the new entry's row.
    Q_EMIT queuedEntryStarted(url_);
    setState(Transitioning);
    changeOpenState(openstate::Opening);
}

// A new media in url_: nothing of the one before it counts any more.
void MpvPlayer::beginEntry() {
    entryLive_ = false;
    entryLoaded_ = false;
    awaitingQueued_ = false;
    loadedUrl_ = url_;
    urlSet_ = false;
    duration_ = 0;
    buffering_ = 0;
    tags_.clear();
    lastError_.clear();
    audioFailed_ = false;
    aoMessages_.clear();
}

void MpvPlayer::onFileLoaded() {
    // file-loaded names no entry; it follows the start-file of the entry mpv
    // is playing, which is ours whenever ours is live and not yet loaded.
    if (!entryLive_ || entryLoaded_)
        return;
    entryLoaded_ = true;
    double length = 0;
    if (mpv_get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &length) >= 0)
        duration_ = std::max(0.0, length);
    // Read now as well: the observed change comes after this event, and the
    // first look at the tags is often made at once.
    mpv_node tags{};
    if (mpv_get_property(mpv_, "metadata", MPV_FORMAT_NODE, &tags) >= 0) {
        readTags(tags);
        mpv_free_node_contents(&tags);
    }
    expectOutput();
    changeOpenState(MediaOpen);
    setState(runningState());
}

void MpvPlayer::onEndFile(const mpv_event_end_file &end) {
    if (!entryLive_ || end.playlist_entry_id != entry_)
        return;
    if (end.reason == MPV_END_FILE_REASON_REDIRECT) {
        // A playlist address: mpv goes on with the first entry it read.
        if (end.playlist_insert_num_entries > 0)
            entry_ = end.playlist_insert_id;
        return;
    }
    if (end.reason == MPV_END_FILE_REASON_ERROR && end.error == MPV_ERROR_AO_INIT_FAILED) {
        dropQueued();
        mpvcmd::run(mpv_, {"stop"});
        fail(QString::fromUtf8(mpv_error_string(end.error)));
        audioFailed_ = true;
        // The audio output's own words come as log messages, which mpv
        // hands out after the events: told once this drain has read them.
        audioReportPending_ = true;
        return;
    }
    // mpv reports some unreadable files as a plain end: a media that ends
    // before it was ever open failed to open.
    if (end.reason == MPV_END_FILE_REASON_ERROR || !entryLoaded_) {
        dropQueued();
        mpvcmd::run(mpv_, {"stop"}); // mpv would go on to what it still holds
        fail(end.reason == MPV_END_FILE_REASON_ERROR ? QString::fromUtf8(mpv_error_string(end.error))
                                                     : QStringLiteral("not a media that can be played"));
        return;
    }
    if (queuedEntry_ >= 0) {
        // mpv starts the queued entry next; its start-file makes it ours.
        entryLive_ = false;
        entryLoaded_ = false;
        cachePaused_ = false;
        awaitingQueued_ = true;
        return;
    }
    endEntry(Stopped);
}

void MpvPlayer::fail(const QString &reason) {
    lastError_ = reason;
    endEntry(Ready);
}

void MpvPlayer::onLogMessage(const mpv_event_log_message &message) {
    // Only what the audio output says while a media opens; "ao" and "ao/pulse".
    const QByteArray prefix(message.prefix);
    if (!(entryLive_ || audioReportPending_) || !(prefix == "ao" || prefix.startsWith("ao/")))
        return;
    const QString text = QString::fromUtf8(message.text).trimmed();
    if (text.isEmpty() || aoMessages_.size() > 1000)
        return;
    aoMessages_ += (aoMessages_.isEmpty() ? QString() : QStringLiteral("; ")) + text;
}

void MpvPlayer::onProperty(uint64_t which, const mpv_event_property &property) {
    const bool has = property.format != MPV_FORMAT_NONE;
    switch (which) {
    case PausedForCache:
        cachePaused_ = has && *static_cast<int *>(property.data) != 0;
        if (entryLoaded_ && entryLive_)
            setState(runningState());
        break;
    case CacheBuffering:
        buffering_ = has ? static_cast<int>(*static_cast<int64_t *>(property.data)) : 0;
        break;
    case Duration:
        // After the end mpv forgets the length; the program still shows it.
        if (entryLive_)
            duration_ = has ? std::max(0.0, *static_cast<double *>(property.data)) : 0;
        break;
    case Metadata:
        if (entryLive_ && property.format == MPV_FORMAT_NODE)
            readTags(*static_cast<const mpv_node *>(property.data));
        break;
    case IdleActive:
        // A safety net: end-file already said how the entry ended.
        if (has && *static_cast<int *>(property.data) && !entryLive_ && !awaitingQueued_ && !refusing_ &&
            state_ != Ready)
            setState(Stopped);
        break;
    default:
        break;
    }
}

void MpvPlayer::setURL(const QString &url) {
    url_ = url;
    urlSet_ = true;
}

void MpvPlayer::play() {
    // An address handed over again (the same file in two rows, a row
    // started again) starts it again; a plain play resumes.
    if (entryLive_ && !urlSet_) {
        // The same media, opening or open: resume it.
        if (paused_) {
            paused_ = false;
            if (!holdingForOutput_) // else it goes on once the stream has our level
                mpv_set_property_string(mpv_, "pause", "no");
            if (entryLoaded_)
                setState(runningState());
        }
        return;
    }
    load();
}

void MpvPlayer::load() {
    if (url_.isEmpty())
        return; // nothing to play, as with nothing selected
    const PlayableTarget target = PlayableTargetOf(url_);
    ++loadSerial_;
    refusing_ = false;
    // The old entry ends now, whatever mpv reports for it later; "replace"
    // also drops a queued entry.
    queuedEntry_ = -1;
    queuedUrl_.clear();
    beginEntry();
    paused_ = false;
    mpv_set_property_string(mpv_, "pause", holdForOutput() ? "yes" : "no");
    const int64_t entry = mpvcmd::loadFile(mpv_, target.target, "replace");
    if (entry < 0) {
        // Refused or not understood: the same as a media that fails to open,
        // opening now and failing once the caller has returned.
        mpvcmd::run(mpv_, {"stop"});
        const QString reason =
            target.error.isEmpty() ? QStringLiteral("not a media that can be played") : target.error;
        refusing_ = true;
        setState(Transitioning);
        QMetaObject::invokeMethod(
            this,
            [this, serial = loadSerial_, reason] {
                if (serial == loadSerial_ && std::exchange(refusing_, false))
                    fail(reason);
            },
            Qt::QueuedConnection);
        return;
    }
    entry_ = entry;
    entryLive_ = true;
    // At once, not at start-file: a monitor tick in between must not read the
    // old media's stop as the end of this one.
    setState(Transitioning);
}

void MpvPlayer::pause() {
    if (!entryLive_ || paused_)
        return;
    paused_ = true;
    mpv_set_property_string(mpv_, "pause", "yes");
    if (entryLoaded_)
        setState(Paused);
}

void MpvPlayer::stop() {
    if (entryLive_ || awaitingQueued_) {
        queuedEntry_ = -1;
        queuedUrl_.clear();
        awaitingQueued_ = false;
        mpvcmd::run(mpv_, {"stop"}); // empties mpv's playlist, the queued entry too
        endEntry(Stopped);
    } else if (std::exchange(refusing_, false)) {
        // A refused address about to fail: it ends here instead.
        endEntry(Stopped);
    } else if (state_ == Ready) {
        setState(Stopped);
    }
}

// Ends our entry: its own end-file, when mpv sends one later, is ignored.
// The signal comes before the caller goes on, so a caller that switches its
// follow-up off right after a stop (the stop button) never sees it later.
void MpvPlayer::endEntry(int state) {
    holdingForOutput_ = false;
    entryLive_ = false;
    entryLoaded_ = false;
    cachePaused_ = false;
    setState(state);
    changeOpenState(openstate::Closed);
}

int MpvPlayer::runningState() const {
    if (paused_)
        return Paused;
    return cachePaused_ ? Buffering : Playing;
}

void MpvPlayer::setState(int state) {
    if (state == state_)
        return;
    state_ = state;
    Q_EMIT playStateChanged(static_cast<State>(state));
}

void MpvPlayer::changeOpenState(int openState) {
    openState_ = openState;
    Q_EMIT OpenStateChange(openState);
}

} // namespace vireon
