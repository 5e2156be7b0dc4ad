// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/MprisTarget.h"

#include <functional>

namespace vireon {

// Passes desktop media requests on to the transport, the player and the main window, and reads the
// playing track back from them. It keeps no playback state of its own, so its answers follow
// theirs.
class MainWindow;
class MediaPlayer;
class Transport;

// Desktop media controls run what the main window's buttons and knobs run.
class MainMprisTarget : public MprisTarget {
public:
    using OpenFn = std::function<void(const QString &)>;
    MainMprisTarget(MainWindow &main, Transport &transport, MediaPlayer &player, OpenFn open);

    void PlayPause() override;
    void Stop() override;
    void Next() override;
    void Previous() override;
    // Ignored unless playing; in a track of 200 seconds, 250 becomes 200 and -5 becomes 0.
    void SeekTo(double seconds) override;
    void SetVolumePercent(int percent) override;
    void OpenUri(const QString &pathOrAddress) override;
    void Raise() override;
    void Quit() override;
    TrackMeta currentTrack() const override;
    bool startPending() const override;
    bool startHeld() const override;
    bool canPlay() const override;
    PlayMode playMode() const override;
    void setPlayMode(PlayMode mode) override;

private:
    MainWindow &m_main;
    Transport &m_transport;
    MediaPlayer &m_player;
    // May be empty; OpenUri then does nothing.
    OpenFn m_open;
};

} // namespace vireon
