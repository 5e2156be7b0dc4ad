// Volume and mute. mpv's software volume acts before the sound server's
// buffer (250 ms, MpvPlayer.cpp), so a knob drag or a mute would be heard that
// late; the volume of the server's own stream acts on what it mixes next. So
// while an output that has a stream of its own is open, the level is set
// there and mpv's software volume stays at 100, unmuted; before the output
// opens, and on outputs without one, the software volume and mute are used.
// mpv's volume and the server's stream volume are both cubic in the level
// (100 is the file's own level), so 50 sounds the same either way.
#include "platform/player/mpv/MpvPlayer.h"

#include <mpv/client.h>

#include <QByteArray>

#include <algorithm>
#include <utility>

namespace vireon {

namespace {

// Outputs whose ao-volume is our stream's own. ALSA's and OSS's set the
// device's mixer, which would change every program's level.
bool HasStreamVolume(const QByteArray &output) { return output == "pulse" || output == "pipewire"; }

QByteArray CurrentOutput(mpv_handle *mpv) {
    char *name = mpv_get_property_string(mpv, "current-ao");
    const QByteArray output(name);
    mpv_free(name);
    return output;
}

// Sample rate and channels: what makes mpv open its output again for the
// next media (gapless-audio=weak); empty while unknown.
QByteArray Layout(mpv_handle *mpv, const char *params) {
    int64_t rate = 0, channels = 0;
    if (mpv_get_property(mpv, (QByteArray(params) + "/samplerate").constData(), MPV_FORMAT_INT64, &rate) <
            0 ||
        mpv_get_property(mpv, (QByteArray(params) + "/channel-count").constData(), MPV_FORMAT_INT64,
                         &channels) < 0)
        return {};
    return QByteArray::number(rate) + '/' + QByteArray::number(channels);
}

void SetSoftware(mpv_handle *mpv, double level, bool on) {
    int flag = on ? 1 : 0;
    mpv_set_property(mpv, "volume", MPV_FORMAT_DOUBLE, &level);
    mpv_set_property(mpv, "mute", MPV_FORMAT_FLAG, &flag);
}

} // namespace

bool MpvPlayer::mute() const { return mute_; }

void MpvPlayer::setMute(bool on) {
    mute_ = on;
    if (!onOutput_ || !setOutputLevel())
        useSoftwareLevel();
}

int MpvPlayer::volume() const { return volume_; }

void MpvPlayer::setVolume(int volume) {
    // mpv's 100 is the file's own level; above it mpv amplifies and clips.
    volume_ = std::clamp(volume, 0, 100);
    if (!onOutput_ || !setOutputLevel())
        useSoftwareLevel();
}

// mpv reports every opening and closing of its output with audio-reconfig
// (its ao-volume property is not reliably announced when an output opens).
// A new stream starts at the server's level, so the level is set again on
// every report while the output is open.
void MpvPlayer::followOutput() {
    const QByteArray output = CurrentOutput(mpv_);
    if (!output.isEmpty())
        outputHasStream_ = HasStreamVolume(output);
    if (outputHasStream_ && !output.isEmpty() && setOutputLevel()) {
        // The stream has the level now. What mpv had already buffered at the
        // software level (none after a held load; up to the server's 250 ms
        // when the output opened by itself, for a file of another format)
        // plays at both: quieter, never louder.
        if (!std::exchange(onOutput_, true))
            SetSoftware(mpv_, 100, false);
    } else if (onOutput_) {
        useSoftwareLevel();
    }
    if (!output.isEmpty())
        releaseHold();
}

// A new stream starts at the server's level, and what mpv writes into it
// before we set ours (up to the server's 250 ms) would carry the software
// level as well: too quiet at the start of the first song. So a load that
// will open a stream of an output with a volume of its own keeps mpv paused
// until the stream has our level; mpv opens its output while paused, and the
// hold costs one round of events.
bool MpvPlayer::holdForOutput() {
    holdingForOutput_ = !onOutput_ && outputHasStream_;
    return holdingForOutput_;
}

void MpvPlayer::releaseHold() {
    if (std::exchange(holdingForOutput_, false) && !paused_)
        mpv_set_property_string(mpv_, "pause", "no");
}

// A media whose sound differs from the open output's will get a new stream,
// which starts at the server's level: before mpv opens it, the level goes
// back to the software volume, so the new stream is never heard too loud.
void MpvPlayer::expectOutput() {
    if (!onOutput_)
        return;
    const QByteArray media = Layout(mpv_, "audio-params");
    if (!media.isEmpty() && media != Layout(mpv_, "audio-out-params"))
        useSoftwareLevel();
}

// False when the output is gone or refuses them.
bool MpvPlayer::setOutputLevel() {
    double level = volume_;
    int flag = mute_ ? 1 : 0;
    return mpv_set_property(mpv_, "ao-volume", MPV_FORMAT_DOUBLE, &level) >= 0 &&
           mpv_set_property(mpv_, "ao-mute", MPV_FORMAT_FLAG, &flag) >= 0;
}

void MpvPlayer::useSoftwareLevel() {
    onOutput_ = false;
    SetSoftware(mpv_, volume_, mute_);
}

} // namespace vireon
