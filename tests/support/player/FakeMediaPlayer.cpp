#include "FakeMediaPlayer.h"

#include "core/ClockText.h"
#include "platform/player/MediaText.h"
#include "platform/player/OpenState.h"

#include <algorithm>
#include <cmath>

namespace vireon {

FakeMediaPlayer::FakeMediaPlayer(QObject *parent) : MediaPlayer(parent) {}

void FakeMediaPlayer::beginOpen(const QString &url) {
    url_ = loadedUrl_ = url;
    urlSet_ = false;
    queued_.clear();
    lastError_.clear();
    audioFailed_ = false;
    live_ = true;
    loaded_ = false;
    buffering6_ = false;
    position_ = duration_ = 0;
    buffering_ = 0;
    title_.clear();
    author_.clear();
    album_.clear();
    setState(Transitioning);
    changeOpenState(openstate::Opening);
}

void FakeMediaPlayer::finishOpen(double length, const QString &title, const QString &author,
                                 const QString &album) {
    live_ = loaded_ = true;
    duration_ = std::max(0.0, length);
    title_ = title;
    author_ = author;
    album_ = album;
    changeOpenState(MediaOpen);
    setState(runningState());
}

void FakeMediaPlayer::fail(const QString &reason) {
    lastError_ = reason.isEmpty() ? QStringLiteral("not a media that can be played") : reason;
    end(Ready);
}

void FakeMediaPlayer::failAudioOutput(const QString &reason) {
    fail(reason);
    audioFailed_ = true;
    Q_EMIT audioOutputError(reason);
}

void FakeMediaPlayer::advance(double seconds) {
    if (!loaded_ || state_ != Playing)
        return;
    position_ += seconds;
    if (duration_ > 0)
        position_ = std::min(position_, duration_);
}

void FakeMediaPlayer::buffer(int percent) {
    buffering_ = std::clamp(percent, 0, 100);
    buffering6_ = buffering_ < 100;
    if (loaded_)
        setState(runningState());
}

void FakeMediaPlayer::reachEnd() {
    if (queued_.isEmpty() || !live_)
        return end(Stopped);
    // On to the queued entry, as one stream: no stopped state in between.
    const QString next = queued_;
    url_ = loadedUrl_ = next;
    queued_.clear();
    lastError_.clear();
    loaded_ = false;
    buffering6_ = false;
    position_ = duration_ = 0;
    title_.clear();
    author_.clear();
    album_.clear();
    Q_EMIT queuedEntryStarted(next);
    setState(Transitioning);
    changeOpenState(openstate::Opening);
}

bool FakeMediaPlayer::queueNext(const QString &url) {
    commands_ << QStringLiteral("queueNext ") + url;
    queued_.clear();
    if (!live_ || url.trimmed().isEmpty())
        return false;
    queued_ = url;
    return true;
}

void FakeMediaPlayer::clearQueued() {
    commands_ << QStringLiteral("clearQueued");
    queued_.clear();
}

void FakeMediaPlayer::setURL(const QString &url) {
    commands_ << QStringLiteral("setURL ") + url;
    url_ = url;
    urlSet_ = true;
}

void FakeMediaPlayer::play() {
    commands_ << QStringLiteral("play");
    if (live_ && !urlSet_) {
        paused_ = false;
        if (loaded_)
            setState(runningState());
        return;
    }
    paused_ = false;
    if (!url_.isEmpty())
        beginOpen(url_);
}

void FakeMediaPlayer::pause() {
    commands_ << QStringLiteral("pause");
    if (!live_)
        return;
    paused_ = true;
    if (loaded_)
        setState(Paused);
}

void FakeMediaPlayer::stop() {
    commands_ << QStringLiteral("stop");
    if (live_)
        end(Stopped);
    else if (state_ == Ready)
        setState(Stopped);
}

void FakeMediaPlayer::setCurrentPosition(double seconds) {
    commands_ << QStringLiteral("seek %1").arg(seconds);
    if (!loaded_ || !std::isfinite(seconds))
        return;
    position_ = std::max(0.0, seconds);
    if (duration_ > 0 && position_ >= duration_)
        end(Stopped);
}

QString FakeMediaPlayer::currentPositionString() const { return ClockText(position_); }

void FakeMediaPlayer::setMute(bool on) {
    commands_ << (on ? QStringLiteral("mute on") : QStringLiteral("mute off"));
    mute_ = on;
}

void FakeMediaPlayer::setVolume(int volume) {
    commands_ << QStringLiteral("volume %1").arg(volume);
    volume_ = std::clamp(volume, 0, 100);
}

QString FakeMediaPlayer::mediaName() const {
    return loadedUrl_.isEmpty() ? QString() : MediaNameOf(loadedUrl_, title_);
}

QString FakeMediaPlayer::durationString() const { return ClockText(duration_); }

// The media ends; the length and tags stay readable, as with the real player.
void FakeMediaPlayer::end(int state) {
    live_ = loaded_ = false;
    queued_.clear();
    buffering6_ = false;
    position_ = 0;
    setState(state);
    changeOpenState(openstate::Closed);
}

void FakeMediaPlayer::setState(int state) {
    if (state == state_)
        return;
    state_ = state;
    Q_EMIT playStateChanged(static_cast<State>(state));
}

void FakeMediaPlayer::changeOpenState(int openState) {
    openState_ = openState;
    Q_EMIT OpenStateChange(openState);
}

int FakeMediaPlayer::runningState() const {
    if (paused_)
        return Paused;
    return buffering6_ ? Buffering : Playing;
}

} // namespace vireon
