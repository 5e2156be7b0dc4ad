#pragma once

#include "core/SharedState.h"
#include "core/CodePage.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace vireon {

class MediaPlayer;
class ListControl;

// What the monitor writes and asks on the main window.
class MonitorView {
public:
    virtual ~MonitorView() = default;
    virtual void setStatusText(const QString &text) = 0; // Echo1
    virtual void setTimeText(const QString &text) = 0;   // Echo
    virtual void setSeekKnobLeft(double twips) = 0;      // P1(0)
    virtual void setSeekFillWidth(double twips) = 0;     // B1
    virtual bool lyricsVisible() const = 0;
    virtual void lyricStep(double clock) = 0;
    virtual bool editorOpen() const = 0; // the lyric editor's box is visible
    virtual void hideEditor() = 0;
};

// Follows the player by polling every 333 ms while a media is being followed:
// status line, time, seek knob, the playing row's refresh and mark, retries of
// a media that fails to start, and the end-of-track rule.
class PlaybackMonitor : public QObject {
    Q_OBJECT
public:
    using PlayTrackFn = std::function<void(int direction)>;

    PlaybackMonitor(SharedState &state, MediaPlayer &player, ListControl &playlist, MonitorView &view,
                    PlayTrackFn playTrack, CodePage codePage, QObject *parent = nullptr);

    QTimer &Timer1() { return m_timer; }
    void tick();

    int RetryCount = 0;
    bool SeekDragging = false;

signals:
    // The playing row took the media's own texts.
    void rowRefreshed();

private:
    void onStopped();
    void onPlaying();
    void onReady();
    void refreshRow();

    SharedState &m_state;
    MediaPlayer &m_player;
    ListControl &m_list;
    MonitorView &m_view;
    PlayTrackFn m_playTrack;
    CodePage m_codePage;
    QTimer m_timer;
};

} // namespace vireon
