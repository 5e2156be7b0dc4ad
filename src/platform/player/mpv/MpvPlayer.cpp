#include "platform/player/mpv/MpvPlayer.h"

#include "core/ClockText.h"
#include "platform/player/MediaText.h"
#include "platform/player/OpenState.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QRegularExpression>

#include <mpv/client.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

Q_LOGGING_CATEGORY(lcMpv, "vireon.player.mpv")

namespace vireon {

namespace {

enum Observed : uint64_t { PausedForCache = 1, CacheBuffering, Duration, Metadata, IdleActive };

// What mpv is handed for a playlist row's path or address. mpv also reads
// its own pseudo-protocols (av://, lavfi://, fd://, edl://, memory://…) and
// "-" as standard input; a row can come from a web page, so only network
// addresses and files are let through. Empty: refused.
QByteArray mpvTarget(const QString &url) {
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
    const auto match = scheme.match(url);
    if (match.hasMatch()) {
        static const QStringList allowed{
            QStringLiteral("http"),  QStringLiteral("https"), QStringLiteral("mms"),   QStringLiteral("mmsh"),
            QStringLiteral("mmst"),  QStringLiteral("rtsp"),  QStringLiteral("rtsps"), QStringLiteral("rtmp"),
            QStringLiteral("rtmps"), QStringLiteral("ftp"),   QStringLiteral("file")};
        return allowed.contains(match.captured(1).toLower()) ? url.toUtf8() : QByteArray();
    }
    if (url.trimmed().isEmpty())
        return {};
    // A relative name would be taken relative to wherever we were started, and
    // some of them ("-", "name://") mean something else to mpv.
    return QDir::isAbsolutePath(url) ? url.toUtf8() : QDir::current().absoluteFilePath(url).toUtf8();
}

bool runCommand(mpv_handle *mpv, std::initializer_list<const char *> words) {
    std::vector<const char *> args(words);
    args.push_back(nullptr);
    return mpv_command(mpv, args.data()) >= 0;
}

} // namespace

MpvPlayer *MpvPlayer::create(QObject *parent) {
    // mpv parses numbers with the C library and refuses to start under a
    // locale whose decimal point is not ".". QApplication has set the user's.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *mpv = mpv_create();
    if (!mpv) {
        qCWarning(lcMpv, "vireon: libmpv could not be created");
        return nullptr;
    }
    // No user configuration, scripts or downloader: addresses come from
    // outside, and the program's behaviour must not depend on ~/.config/mpv.
    const std::pair<const char *, const char *> options[] = {
        {"vid", "no"},      {"config", "no"}, {"load-scripts", "no"},  {"ytdl", "no"},
        {"terminal", "no"}, {"idle", "yes"},  {"audio-display", "no"}, {"input-default-bindings", "no"},
    };
    for (const auto &[name, value] : options)
        mpv_set_option_string(mpv, name, value);
    if (const char *ao = std::getenv("VIREON_AO"); ao && *ao)
        mpv_set_option_string(mpv, "ao", ao);
    if (const int rc = mpv_initialize(mpv); rc < 0) {
        qCWarning(lcMpv, "vireon: libmpv could not start: %s", mpv_error_string(rc));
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
    mpv_set_wakeup_callback(mpv_, &MpvPlayer::wakeup, this);
}

MpvPlayer::~MpvPlayer() {
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    mpv_terminate_destroy(mpv_);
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
    default:
        break;
    }
}

void MpvPlayer::onStartFile(int64_t entry) {
    if (!entryLive_ || entry != entry_)
        return;
    setState(Transitioning);
    changeOpenState(openstate::Opening);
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
    changeOpenState(MediaOpen);
    setState(runningState());
}

void MpvPlayer::onEndFile(const mpv_event_end_file &end) {
    if (!entryLive_ || end.playlist_entry_id != entry_)
        return;
    switch (end.reason) {
    case MPV_END_FILE_REASON_REDIRECT:
        // A playlist address: mpv goes on with the first entry it read.
        if (end.playlist_insert_num_entries > 0)
            entry_ = end.playlist_insert_id;
        return;
    case MPV_END_FILE_REASON_ERROR:
        endEntry(Ready);
        return;
    default:
        // mpv reports some unreadable files as a plain end: a media that ends
        // before it was ever open failed to open.
        endEntry(entryLoaded_ ? Stopped : Ready);
        return;
    }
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
        if (has && *static_cast<int *>(property.data) && !entryLive_ && state_ != Ready)
            setState(Stopped);
        break;
    default:
        break;
    }
}

void MpvPlayer::readTags(const mpv_node &map) {
    if (map.format != MPV_FORMAT_NODE_MAP)
        return;
    tags_.clear();
    for (int i = 0; i < map.u.list->num; ++i) {
        const mpv_node &value = map.u.list->values[i];
        if (value.format == MPV_FORMAT_STRING)
            tags_.insert(QString::fromUtf8(map.u.list->keys[i]).toLower(), QString::fromUtf8(value.u.string));
    }
}

void MpvPlayer::play() {
    if (entryLive_ && url_ == loadedUrl_) {
        // The same media, opening or open: resume it.
        if (paused_) {
            paused_ = false;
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
    const QByteArray target = mpvTarget(url_);
    // The old entry ends now, whatever mpv reports for it later.
    entryLive_ = false;
    entryLoaded_ = false;
    loadedUrl_ = url_;
    duration_ = 0;
    buffering_ = 0;
    tags_.clear();
    paused_ = false;
    mpv_set_property_string(mpv_, "pause", "no");
    mpv_node result{};
    const char *args[] = {"loadfile", target.constData(), "replace", nullptr};
    if (target.isEmpty() || mpv_command_ret(mpv_, args, &result) < 0) {
        // Refused or not understood: the same as a media that fails to open.
        runCommand(mpv_, {"stop"});
        setState(Ready);
        QMetaObject::invokeMethod(
            this, [this] { changeOpenState(openstate::Closed); }, Qt::QueuedConnection);
        return;
    }
    if (result.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < result.u.list->num; ++i)
            if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                result.u.list->values[i].format == MPV_FORMAT_INT64)
                entry_ = result.u.list->values[i].u.int64;
    }
    mpv_free_node_contents(&result);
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
    if (entryLive_) {
        runCommand(mpv_, {"stop"});
        endEntry(Stopped);
    } else if (state_ == Ready) {
        setState(Stopped);
    }
}

// Ends our entry: its own end-file, when mpv sends one later, is ignored.
// The signal comes before the caller goes on, so a caller that switches its
// follow-up off right after a stop (the stop button) never sees it later.
void MpvPlayer::endEntry(int state) {
    entryLive_ = false;
    entryLoaded_ = false;
    cachePaused_ = false;
    setState(state);
    changeOpenState(openstate::Closed);
}

double MpvPlayer::currentPosition() const {
    if (!entryLoaded_)
        return 0;
    double seconds = 0;
    if (mpv_get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0)
        return 0;
    return std::max(0.0, seconds);
}

void MpvPlayer::setCurrentPosition(double seconds) {
    if (!entryLoaded_ || !std::isfinite(seconds))
        return;
    // mpv counts a negative absolute position from the end.
    seconds = std::max(0.0, seconds);
    if (duration_ > 0)
        seconds = std::min(seconds, duration_);
    const QByteArray target = QByteArray::number(seconds, 'f', 3);
    runCommand(mpv_, {"seek", target.constData(), "absolute"});
}

QString MpvPlayer::currentPositionString() const { return ClockText(currentPosition()); }

bool MpvPlayer::mute() const {
    int on = 0;
    mpv_get_property(mpv_, "mute", MPV_FORMAT_FLAG, &on);
    return on != 0;
}

void MpvPlayer::setMute(bool on) {
    int flag = on ? 1 : 0;
    mpv_set_property(mpv_, "mute", MPV_FORMAT_FLAG, &flag);
}

int MpvPlayer::volume() const {
    double level = 0;
    mpv_get_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &level);
    return qRound(level);
}

void MpvPlayer::setVolume(int volume) {
    // mpv's 100 is the file's own level; above it mpv amplifies and clips.
    double level = std::clamp(volume, 0, 100);
    mpv_set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &level);
}

QString MpvPlayer::mediaName() const {
    return loadedUrl_.isEmpty() ? QString() : MediaNameOf(loadedUrl_, tag("title"));
}

QString MpvPlayer::durationString() const { return ClockText(duration_); }

QString MpvPlayer::getItemInfo(const QString &name) const {
    if (name.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0) {
        const QString title = tag("title");
        return title.isEmpty() ? mediaName() : title;
    }
    if (name.compare(QLatin1String("Author"), Qt::CaseInsensitive) == 0) {
        const QString artist = tag("artist");
        return artist.isEmpty() ? tag("author") : artist;
    }
    return tags_.value(name.toLower());
}

QString MpvPlayer::tag(const char *key) const { return tags_.value(QLatin1String(key)); }

int MpvPlayer::runningState() const {
    if (paused_)
        return Paused;
    return cachePaused_ ? Buffering : Playing;
}

void MpvPlayer::setState(int state) {
    if (state == state_)
        return;
    state_ = state;
    Q_EMIT playStateChanged(state);
}

void MpvPlayer::changeOpenState(int openState) {
    openState_ = openState;
    Q_EMIT OpenStateChange(openState);
}

} // namespace vireon
