// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MediaPlayer.h"

namespace vireon {

// A player that only holds what the test sets; state changes are announced
// the way the real backend announces them.
class StubPlayer : public MediaPlayer {
public:
    using MediaPlayer::MediaPlayer;

    // The state is stored before the signal, so a slot that asks playState() reads the new one.
    // The signal goes out even when the state stays the same, as with play() called twice.
    void setPlayState(int state) {
        m_state = state;
        Q_EMIT playStateChanged(static_cast<State>(state));
    }
    // Address, length and open state are all in place before the signal, for slots that read them
    // back. The play state is left alone: a test that wants a playing medium calls play() as well.
    void openMedia(const QString &url, double length) {
        m_url = url;
        m_duration = length;
        m_openState = MediaOpen;
        Q_EMIT OpenStateChange(MediaOpen);
    }

    QString URL() const override { return m_url; }
    QString streamTitle() const override { return m_streamTitle; }
    void announceStreamTitle(const QString &title) {
        m_streamTitle = title;
        Q_EMIT streamTitleChanged(title);
    }
    // Only the address changes here; unlike openMedia(), it sends no signal and keeps the old
    // length and open state.
    void setURL(const QString &url) override { m_url = url; }
    State playState() const override { return static_cast<State>(m_state); }
    int openState() const override { return m_openState; }
    void play() override { setPlayState(Playing); }
    void pause() override { setPlayState(Paused); }
    void stop() override { setPlayState(Stopped); }
    double currentPosition() const override { return m_position; }
    // Taken as given, without a check against the duration, and no signal follows.
    void setCurrentPosition(double seconds) override { m_position = seconds; }
    QString currentPositionString() const override { return {}; }
    bool mute() const override { return m_mute; }
    void setMute(bool on) override { m_mute = on; }
    int volume() const override { return m_volume; }
    // Held within 0 to 100: 130 is kept as 100, -5 as 0.
    void setVolume(int volume) override { m_volume = qBound(0, volume, 100); }
    QString mediaName() const override { return {}; }
    double duration() const override { return m_duration; }
    QString durationString() const override { return {}; }
    QString title() const override { return {}; }
    QString artist() const override { return {}; }
    QString album() const override { return {}; }
    int bufferingProgress() const override { return 0; }

private:
    QString m_url;
    QString m_streamTitle;
    int m_state = Stopped;
    int m_openState = 0;
    double m_position = 0;
    double m_duration = 0;
    bool m_mute = false;
    int m_volume = 50;
};

} // namespace vireon
