#pragma once

#include "core/CodePage.h"
#include "core/SharedState.h"
#include "core/TrackSelection.h"
#include "playback/NextTrack.h"
#include "playback/PlaybackMonitor.h"

#include <QObject>

namespace vireon {

class ListControl;
class MediaPlayer;

// Runs playing for every control that starts, pauses or stops a track: the
// main window's buttons, the playlist, the desktop's media controls and the
// command line all come here, so a rule that holds for every start is
// written once. It owns the playback monitor and tells the windows what
// happened through its signals.
class Transport : public QObject {
    Q_OBJECT
public:
    Transport(SharedState &state, MediaPlayer &player, ListControl &playlist, LyricsProbe lyrics,
              CodePage codePage, QObject *parent = nullptr);

    // The one way a row starts: its path goes to the player, which plays it;
    // it becomes CurrentIndex, and CurrentTitle, CurrentFolder and
    // LyricOffset are the new track's. It is loaded over a playing track, not
    // after a stop, so the sound output stays open and it is heard at once.
    // A row whose path is blank plays nothing. False when nothing started.
    bool startRow(int row);
    // A row just added with its play flag: it replaces what was playing, and
    // the playing mark is left where the current row was.
    void startAddedRow(int row);
    // Previous, next, the current row again or a random row, by the order
    // switch.
    void PlayTrack(Direction direction);
    // The play button: pause while playing; otherwise resume, or start the
    // selected row (row 0 counts), else the current row, when nothing is
    // loaded yet.
    void playPause();
    void stop();

    // The order switch: sequential (the start) or random.
    bool sequentialOrder() const { return m_sequential; }
    void toggleOrder();

    PlaybackMonitor &monitor() { return m_monitor; }

Q_SIGNALS:
    // A row was handed to the player and started.
    void trackStarted(int row);
    void paused();
    void stopped();
    // Anything desktops show changed: a start, a pause, a stop.
    void playbackChanged();

private:
    // A row of the list that CurrentIndex (16 bits) can hold.
    bool inList(int row) const;
    // Such a row with a path: startRow() would hand it to the player.
    bool hasSomethingToPlay(int row) const;
    void rowsMoved();
    // What every start of a row sets once its path is with the player.
    void enterRow(int row, const QString &path);
    // The player went on to the row queued ahead, without a stop.
    void queuedRowStarted(const QString &url);

    SharedState &m_state;
    MediaPlayer &m_player;
    ListControl &m_list;
    PlaybackMonitor m_monitor;
    ShuffleOrder m_shuffle;
    bool m_sequential = true;
    NextTrack m_next; // after the shuffle and the order it reads
};

} // namespace vireon
