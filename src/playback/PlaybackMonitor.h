// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SharedState.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace vireon {

class ListControl;
class LyricsView;
class MediaPlayer;
class PlayingState;
class TrackTags;

// Follows the player by polling every 333 ms while a media is being followed:
// status line, time, seek knob, the playing row's refresh and mark, retries of
// a media that fails to start, and the end-of-track rule. Tells the windows
// what to show through its signals.
class PlaybackMonitor : public QObject {
    Q_OBJECT
public:
    using PlayTrackFn = std::function<void(Direction)>;

    // lyrics: none for a player without a lyrics window.
    PlaybackMonitor(SharedState &state, PlayingState &playing, MediaPlayer &player, ListControl &playlist,
                    const LyricsView *lyrics, TrackTags &tags, PlayTrackFn playTrack,
                    QObject *parent = nullptr);

    QTimer &tickTimer() { return m_timer; }
    // Whether any window of the player is on screen. With none, nothing the
    // tick draws is seen: while a track plays far from its end, or is paused,
    // it ticks every two seconds, a sixth as often. Every
    // start, end and failure, and the last seconds where the next row is
    // decided, keep the 333 ms tick, so a short track is never missed
    // between two ticks.
    void setDisplayed(bool displayed);
    static constexpr int ShownTickMs = 333;
    static constexpr int HiddenTickMs = 2000;
    // The monitor follows a media (its timer runs).
    bool following() const { return m_timer.isActive(); }
    void tick();
    // A row is being handed to the player: its row has not taken its texts
    // yet, and a hold of the track before it ends.
    void trackStarting();

    bool editorOpen() const;
    int retryCount() const { return m_retryCount; }
    // While the user drags the seek knob the monitor leaves it where it is.
    void setSeekDragging(bool dragging) { m_seekDragging = dragging; }
    bool seekDragging() const { return m_seekDragging; }
    // The user paused or stopped while a start was pending: a failed open is
    // marked but neither retried nor skipped until play.
    void setHeld(bool held) { m_held = held; }
    bool held() const { return m_held; }

Q_SIGNALS:
    void statusText(const QString &text); // statusLabel
    void timeText(const QString &text);   // timeLabel
    void seekKnobLeft(double twips);      // the knob
    void seekFillWidth(double twips);     // the fill bar
    // clock: the position plus the lyric offset; only while the lyrics show.
    void lyricStep(double clock);
    void hideEditor();
    // The playing row took the media's own texts.
    void rowRefreshed();
    // A tick has run (what follows the playing track is checked then).
    void ticked();

private:
    // The tick's pace for what plays now (see setDisplayed).
    void adjustPace();
    void onStopped();
    void onPlaying();
    void onReady();
    void refreshRow();
    // Our own readers' tags came in after the row was refreshed.
    void tagsArrived();
    void applyTexts(int row, QString title, QString author);
    QString displayName() const;
    // The name of the row being started, for the status line while it fails.
    QString startingName() const;

    SharedState &m_state;
    PlayingState &m_playing;
    MediaPlayer &m_player;
    ListControl &m_list;
    const LyricsView *m_lyrics;
    TrackTags &m_tags;
    PlayTrackFn m_playTrack;
    QTimer m_timer;
    int m_retryCount = 0;
    // Rows skipped one after another since something last played: once every
    // row has failed in turn, nothing would play, so playing ends there.
    int m_failedInARow = 0;
    bool m_seekDragging = false;
    bool m_held = false;
    bool m_refreshed = false; // the row of the track that plays took its texts
    bool m_displayed = true;  // a window of the player is on screen
};

} // namespace vireon
