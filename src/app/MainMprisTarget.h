#pragma once

#include "core/SharedState.h"
#include "desktop/MprisTarget.h"

#include <functional>

namespace vireon {

class MainWindow;
class ListControl;
class MediaPlayer;
class Transport;

// Desktop media controls run what the main window's buttons and knobs run.
class MainMprisTarget : public MprisTarget {
public:
    using OpenFn = std::function<void(const QString &)>;
    using ModeFn = std::function<void(PlayMode)>; // as a click on that mode-menu item
    MainMprisTarget(MainWindow &main, Transport &transport, MediaPlayer &player, ListControl &playlist,
                    SharedState &state, OpenFn open, ModeFn chooseMode);

    void PlayPause() override;
    void Stop() override;
    void Next() override;
    void Previous() override;
    void SeekTo(double seconds) override;
    void SetVolumePercent(int percent) override;
    void OpenUri(const QString &pathOrAddress) override;
    void Raise() override;
    void Quit() override;
    TrackMeta currentTrack() const override;
    bool startPending() const override;
    PlayMode playMode() const override { return m_state.PlayMode; }
    void setPlayMode(PlayMode mode) override;

private:
    MainWindow &m_main;
    Transport &m_transport;
    MediaPlayer &m_player;
    ListControl &m_playlist;
    SharedState &m_state;
    OpenFn m_open;
    ModeFn m_chooseMode;
};

} // namespace vireon
