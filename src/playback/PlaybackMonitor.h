#pragma once

#include "core/CodePage.h"
#include "core/SharedState.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace vireon {

class MediaPlayer;
class ListControl;

// What the monitor asks of the lyrics window; either may be empty (no lyrics
// window: not visible, no editor).
struct LyricsProbe {
    std::function<bool()> visible;
    std::function<bool()> editorOpen; // the lyric editor's box is shown
};

// Follows the player by polling every 333 ms while a media is being followed:
// status line, time, seek knob, the playing row's refresh and mark, retries of
// a media that fails to start, and the end-of-track rule. Tells the windows
// what to show through its signals.
class PlaybackMonitor : public QObject {
    Q_OBJECT
public:
    using PlayTrackFn = std::function<void(Direction)>;

    PlaybackMonitor(SharedState &state, MediaPlayer &player, ListControl &playlist, LyricsProbe lyrics,
                    PlayTrackFn playTrack, CodePage codePage, QObject *parent = nullptr);

    QTimer &tickTimer() { return m_timer; }
    void tick();

    bool editorOpen() const { return m_lyrics.editorOpen && m_lyrics.editorOpen(); }
    int retryCount() const { return m_retryCount; }
    // While the user drags the seek knob the monitor leaves it where it is.
    void setSeekDragging(bool dragging) { m_seekDragging = dragging; }
    bool seekDragging() const { return m_seekDragging; }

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
    void onStopped();
    void onPlaying();
    void onReady();
    void refreshRow();
    QString displayName() const;

    SharedState &m_state;
    MediaPlayer &m_player;
    ListControl &m_list;
    LyricsProbe m_lyrics;
    PlayTrackFn m_playTrack;
    CodePage m_codePage;
    QTimer m_timer;
    int m_retryCount = 0;
    bool m_seekDragging = false;
};

} // namespace vireon
