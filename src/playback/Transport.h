// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "core/SharedState.h"
#include "core/TrackSelection.h"
#include "playback/NextTrack.h"
#include "playback/PlaybackMonitor.h"
#include "playback/PlayingState.h"
#include "playback/TrackTags.h"

#include <QObject>

namespace vireon {

class ListControl;
class LyricsView;
class MediaPlayer;

// Runs playing for every control that starts, pauses or stops a track: the
// main window's buttons, the playlist, the desktop's media controls and the
// command line all come here, so a rule that holds for every start is
// written once. It owns the playing state (current and playing row, play
// mode, what plays), the playback monitor and the tags of the playing track,
// and tells the windows what happened through its signals.
class Transport : public QObject {
    Q_OBJECT
public:
    // lyrics: none for a player without a lyrics window.
    Transport(SharedState &state, MediaPlayer &player, ListControl &playlist, const LyricsView *lyrics,
              CodePage codePage, QObject *parent = nullptr);

    // The one way a row starts: its path goes to the player, which plays it;
    // it becomes the current row, and CurrentTitle, CurrentFolder and
    // LyricOffset are the new track's. It is loaded over a playing track, not
    // after a stop, so the sound output stays open and it is heard at once.
    // A row whose path is blank plays nothing. False when nothing started.
    bool startRow(int row);
    // The user activated a row (a double click, Enter): it starts, unless the
    // lyric editor is open.
    void activateRow(int row);
    // A row just added with its play flag: it replaces what was playing, and
    // the playing mark is left where the current row was.
    void startAddedRow(int row);
    // Previous, next, the current row again or a random row, by the order
    // switch; in list loop Previous and Next wrap around the list. When no
    // row starts, what plays goes on and the monitor keeps following it.
    void PlayTrack(Direction direction);
    // The play button: pause while playing, or hold a start that is pending
    // (opening, buffering or being retried); otherwise resume, or start the
    // selected row (row 0 counts), else the current row, when nothing is
    // loaded yet.
    void playPause();
    void stop();
    // The user's seek (the knob, keys): the player goes there and seeked
    // tells the desktop where it landed.
    void seek(double seconds);
    // Something to play: a row in the list, or a media with the player.
    bool canPlay() const;

    // The order switch: sequential (the start) or random.
    bool sequentialOrder() const { return m_sequential; }
    void toggleOrder();

    // The playing state, which only playback writes.
    const PlayingState &playing() const { return m_playing; }
    int16_t currentRow() const { return m_playing.currentRow(); }
    int playingRow() const { return m_playing.playingRow(); }
    PlayMode playMode() const { return m_playing.playMode(); }
    const PlayingTrack &playingTrack() const { return m_playing.playingTrack(); }
    const PlayingTrack &shownTrack() const { return m_playing.shownTrack(); }
    // The mode menu, MPRIS and the remembered state choose the mode here;
    // playModeChanged tells everyone who shows it.
    void setPlayMode(PlayMode mode) { m_playing.setPlayMode(mode); }
    // The row the play button starts when nothing is selected and nothing is
    // loaded (a remembered row, or a test's).
    void setCurrentRow(int row) { m_playing.setCurrentRow(row); }
    // The playlist arranged its rows (a sort, a removal, duplicates or failed
    // rows pruned): they are the old rows `order` of oldCount.
    void rowsArranged(const QList<int> &order, int oldCount);

    // A start is under way: opening, buffering, or a failed open about to be
    // retried or skipped.
    bool startPending() const;
    // The user paused or stopped during a pending start: nothing plays until play.
    bool startHeld() const { return m_monitor.held(); }
    bool editorOpen() const { return m_monitor.editorOpen(); }

    PlaybackMonitor &monitor() { return m_monitor; }
    TrackTags &tags() { return m_tags; }

Q_SIGNALS:
    // A row was handed to the player and started.
    void trackStarted(int row);
    void paused();
    void stopped();
    // Anything desktops show changed: a start, a pause, a stop.
    void playbackChanged();
    void playModeChanged(vireon::PlayMode mode);
    // A seek of the user's landed at seconds (clamped to the track).
    void seeked(double seconds);

private:
    // A row of the list that the current row (16 bits) can hold.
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
    PlayingState m_playing;
    TrackTags m_tags;
    PlaybackMonitor m_monitor;
    ShuffleOrder m_shuffle;
    bool m_sequential = true;
    NextTrack m_next; // after the shuffle and the order it reads
};

} // namespace vireon
