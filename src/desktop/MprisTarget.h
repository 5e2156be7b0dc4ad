// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/MprisPlayModes.h"

#include <QString>

namespace vireon {

// The track that plays (or was handed to the player last), with its own
// texts: it stays what it is when its row moves or goes.
struct TrackMeta {
    qint64 id = -1; // stays with the track's row while it lives; -1: no current track
    QString title;  // the row's title, from the track's own tags once read
    QString artist;
    QString location;         // a file path or a network address
    double lengthSeconds = 0; // from the row's duration text; used while the player does not know it
    QString album;            // "" when the track has none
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

    // The play mode, from its one source; setPlayMode changes it there, and
    // the mode menu's check mark follows. Whoever changes the mode calls
    // Mpris::notifyChanged (the app wires the source's change signal).
    virtual PlayMode playMode() const = 0;
    virtual void setPlayMode(PlayMode mode) = 0;

    virtual TrackMeta currentTrack() const = 0;
    // A track the user started failed to open and is about to be tried again
    // (or skipped): still the start of playing, not a stop.
    virtual bool startPending() const { return false; }
    // The user paused or stopped while a start was pending: nothing plays
    // until play, which desktops show as paused.
    virtual bool startHeld() const { return false; }
    // A row in the list or a media with the player: Play, Next and Previous
    // can do something.
    virtual bool canPlay() const { return true; }
};

} // namespace vireon
