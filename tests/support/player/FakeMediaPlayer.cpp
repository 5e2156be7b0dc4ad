// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeMediaPlayer.h"

#include "core/ClockText.h"
#include "platform/player/MediaText.h"
#include "platform/player/OpenState.h"

#include <algorithm>
#include <cmath>

namespace vireon {

// Plays no media: the steps a test calls change plain fields and raise the signals. Two flags
// carry the life of a media: m_live is set from the start of an open until its end, m_loaded only
// once the open has finished. Play states pass through setState(), which drops repeats, and open
// states through changeOpenState(), which does not. A recorded command is noted before its checks,
// so one that has no effect still shows in the list.
FakeMediaPlayer::FakeMediaPlayer(QObject *parent) : MediaPlayer(parent) {}

void FakeMediaPlayer::beginOpen(const QString &url) {
    m_url = m_loadedUrl = url;
    // The address is taken up here, so a later plain play() resumes this media instead of opening
    // it again.
    m_urlSet = false;
    m_queued.clear();
    m_lastError.clear();
    m_audioFailed = false;
    m_live = true;
    m_loaded = false;
    m_buffering6 = false;
    m_position = m_duration = 0;
    m_buffering = 0;
    m_title.clear();
    m_author.clear();
    m_album.clear();
    // The fields are reset before the first signal, so a slot that reads the player finds the new
    // address, no tags and zero length.
    setState(Transitioning);
    changeOpenState(openstate::Opening);
}

void FakeMediaPlayer::finishOpen(double length, const QString &title, const QString &author,
                                 const QString &album) {
    m_live = m_loaded = true;
    // A negative length becomes 0, which advance() and setCurrentPosition() treat as having no end
    // to stop at.
    m_duration = std::max(0.0, length);
    m_title = title;
    m_author = author;
    m_album = album;
    changeOpenState(MediaOpen);
    // A pause() made during the open has only set m_paused; runningState() applies it now, so the
    // media starts Paused.
    setState(runningState());
}

void FakeMediaPlayer::fail(const QString &reason) {
    m_lastError = reason.isEmpty() ? QStringLiteral("not a media that can be played") : reason;
    end(Ready);
}

void FakeMediaPlayer::failAudioOutput(const QString &reason) {
    fail(reason);
    m_audioFailed = true;
    Q_EMIT audioOutputError(reason);
}

void FakeMediaPlayer::advance(double seconds) {
    if (!m_loaded || m_state != Playing)
        return;
    m_position += seconds;
    // Reaching the length does not end the media: at 195 of 200, advance(10) gives 200 and the
    // state stays Playing until reachEnd().
    if (m_duration > 0)
        m_position = std::min(m_position, m_duration);
}

void FakeMediaPlayer::buffer(int percent) {
    m_buffering = std::clamp(percent, 0, 100);
    // Tested after the clamp, so 150 counts as 100 and ends the buffering. During an open only the
    // flag is kept, for finishOpen() to apply.
    m_buffering6 = m_buffering < 100;
    if (m_loaded)
        setState(runningState());
}

void FakeMediaPlayer::reachEnd() {
    if (m_queued.isEmpty() || !m_live)
        return end(Stopped);
    // On to the queued entry, as one stream: no stopped state in between.
    const QString next = m_queued;
    m_url = m_loadedUrl = next;
    m_queued.clear();
    m_lastError.clear();
    m_loaded = false;
    m_buffering6 = false;
    m_position = m_duration = 0;
    m_title.clear();
    m_author.clear();
    m_album.clear();
    Q_EMIT queuedEntryStarted(next);
    setState(Transitioning);
    changeOpenState(openstate::Opening);
}

bool FakeMediaPlayer::queueNext(const QString &url) {
    m_commands << QStringLiteral("queueNext ") + url;
    // Cleared before the checks, so a refused entry also drops the one queued earlier.
    m_queued.clear();
    if (!m_live || url.trimmed().isEmpty())
        return false;
    m_queued = url;
    return true;
}

void FakeMediaPlayer::clearQueued() {
    m_commands << QStringLiteral("clearQueued");
    m_queued.clear();
}

void FakeMediaPlayer::setURL(const QString &url) {
    m_commands << QStringLiteral("setURL ") + url;
    m_url = url;
    // Set even for an unchanged address, so the next play() opens it afresh. Until then the
    // current media goes on, and mediaName() still reads m_loadedUrl.
    m_urlSet = true;
    m_streamTitle.clear();
}

void FakeMediaPlayer::play() {
    m_commands << QStringLiteral("play");
    if (m_live && !m_urlSet) {
        m_paused = false;
        if (m_loaded)
            setState(runningState());
        return;
    }
    m_paused = false;
    if (!m_url.isEmpty())
        beginOpen(m_url);
}

void FakeMediaPlayer::pause() {
    m_commands << QStringLiteral("pause");
    if (!m_live)
        return;
    m_paused = true;
    if (m_loaded)
        setState(Paused);
}

void FakeMediaPlayer::stop() {
    m_commands << QStringLiteral("stop");
    // After a failure nothing is live and the state is Ready, so only the state moves to Stopped,
    // with no OpenStateChange.
    if (m_live)
        end(Stopped);
    else if (m_state == Ready)
        setState(Stopped);
}

void FakeMediaPlayer::setCurrentPosition(double seconds) {
    m_commands << QStringLiteral("seek %1").arg(seconds);
    if (!m_loaded || !std::isfinite(seconds))
        return;
    m_position = std::max(0.0, seconds);
    // With a length of 200, a seek to 250 ends the media and puts the position back to 0. end()
    // drops the queue, so a queued entry is not started from here.
    if (m_duration > 0 && m_position >= m_duration)
        end(Stopped);
}

QString FakeMediaPlayer::currentPositionString() const { return ClockText(m_position); }

void FakeMediaPlayer::setMute(bool on) {
    m_commands << (on ? QStringLiteral("mute on") : QStringLiteral("mute off"));
    m_mute = on;
}

void FakeMediaPlayer::setVolume(int volume) {
    m_commands << QStringLiteral("volume %1").arg(volume);
    m_volume = std::clamp(volume, 0, 100);
}

QString FakeMediaPlayer::mediaName() const {
    return m_loadedUrl.isEmpty() ? QString() : MediaNameOf(m_loadedUrl, m_title);
}

QString FakeMediaPlayer::durationString() const { return ClockText(m_duration); }

// The media ends; the length and tags stay readable, as with the real player.
void FakeMediaPlayer::end(int state) {
    // m_url is kept, so play() after the end opens the same address again.
    m_live = m_loaded = false;
    m_queued.clear();
    m_buffering6 = false;
    m_position = 0;
    setState(state);
    changeOpenState(openstate::Closed);
}

void FakeMediaPlayer::setState(int state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT playStateChanged(static_cast<State>(state));
}

void FakeMediaPlayer::changeOpenState(int openState) {
    m_openState = openState;
    Q_EMIT OpenStateChange(openState);
}

int FakeMediaPlayer::runningState() const {
    // Pause outranks buffering: buffer(50) while paused leaves the state Paused, and the next
    // play() turns it to Buffering.
    if (m_paused)
        return Paused;
    return m_buffering6 ? Buffering : Playing;
}

} // namespace vireon
