#pragma once

#include "desktop/MprisPlayModes.h"

#include <QString>

namespace vireon {

// The current track as the playlist shows it.
struct TrackMeta {
    int row = -1;             // its playlist row; -1: no current track
    QString title;            // column 2
    QString artist;           // column 4
    QString location;         // column 7: a file path or a network address
    double lengthSeconds = 0; // from the row's duration text; used while the player does not know it
};

// What desktops and media keys may ask of the player. Each command runs the
// same code as the matching control of the main window, so a key press and a
// click can never behave differently. Implemented by the main window.
class MprisTarget {
public:
    virtual ~MprisTarget() = default;

    virtual void PlayPause() = 0;                   // a click on the play/pause button
    virtual void Stop() = 0;                        // the stop button
    virtual void Next() = 0;                        // the next button: PlayTrack(2)
    virtual void Previous() = 0;                    // the previous button: PlayTrack(1)
    virtual void SeekTo(double seconds) = 0;        // a drop of the seek knob at that time
    virtual void SetVolumePercent(int percent) = 0; // the volume knob moved to 0..100
    // Add a row for a local path or a network address and start it, as a row
    // handed over with its play flag is.
    virtual void OpenUri(const QString &pathOrAddress) = 0;
    virtual void Raise() = 0; // show, restore and activate the main window
    virtual void Quit() = 0;  // the close button: the normal shutdown

    // The play mode, as the mode menu's check mark shows it. The default
    // stands for a target without a mode menu: the start mode, list loop.
    virtual PlayMode playMode() const { return PlayMode::ListLoop; }
    // As choosing that item of the mode menu: the check mark and PlayMode
    // move. Whoever changes the mode another way calls Mpris::notifyChanged.
    virtual void setPlayMode(PlayMode) {}

    virtual TrackMeta currentTrack() const = 0;
    // A track the user started failed to open and is about to be tried again
    // (or skipped): still the start of playing, not a stop.
    virtual bool startPending() const { return false; }
};

} // namespace vireon
