#pragma once

#include "core/SharedState.h"
#include "desktop/MprisTarget.h"

#include <functional>

namespace vireon {

class frmMain;
class ListControl;
class MediaPlayer;

// Desktop media controls drive the main window's own buttons and knobs.
class MainMprisTarget : public MprisTarget {
public:
    using OpenFn = std::function<void(const QString &)>;
    MainMprisTarget(frmMain &main, MediaPlayer &player, ListControl &playlist, SharedState &state,
                    OpenFn open);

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

private:
    frmMain &m_main;
    MediaPlayer &m_player;
    ListControl &m_playlist;
    SharedState &m_state;
    OpenFn m_open;
};

} // namespace vireon
