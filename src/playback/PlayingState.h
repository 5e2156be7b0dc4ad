// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SharedState.h"

#include <QList>
#include <QObject>
#include <QString>

namespace vireon {

class ListControl;

// What plays, as the desktop and the windows see it: the track handed to the
// player last, with its own texts. It stays what it is when its row is
// removed or moves; the next start replaces it.
struct PlayingTrack {
    quint64 serial = 0; // its row's ItemSerial when it started; 0: nothing started yet
    QString path;
    QString title, artist, album;
    QString lengthText; // the row's time text, "mm:ss"
    // Its texts are final: the row took the media's own (or the media failed).
    bool settled = false;
    bool operator==(const PlayingTrack &) const = default;
};

// The one owner of the playing state: the current row (the one handed to the
// player last, which Previous and Next count from), the row that carries the
// playing mark, and the play mode. Rows are followed by their ItemSerial, so
// a sort or a drag keeps them; a removal reported with the new order follows
// the rule of FollowRows. Only playback writes it; everything else reads it
// through the transport and hears changes through its signals.
class PlayingState : public QObject {
    Q_OBJECT
public:
    explicit PlayingState(const ListControl &list, QObject *parent = nullptr);

    // -1: no row (an empty list, or the current row removed from the top).
    int16_t currentRow() const { return m_current.row; }
    int playingRow() const { return m_playing.row; }
    PlayMode playMode() const { return m_mode; }
    const PlayingTrack &playingTrack() const { return m_track; }
    // What desktops are shown: the playing track once it is settled, until
    // then the one before it, so each track is announced with one title.
    const PlayingTrack &shownTrack() const { return m_shown; }

    void setCurrentRow(int row);
    void setPlayingRow(int row);
    // List loop at start, as the mode menu shows it.
    void setPlayMode(PlayMode mode);
    void setPlayingTrack(const PlayingTrack &track);

    // The rows became the old rows `order` (a sort, a removal, a prune): a kept
    // row is followed to its new place; a removed current row leaves the
    // current row on the row before its place, a removed playing row leaves
    // no row marked.
    void followArrangement(const QList<int> &order, int oldCount);

Q_SIGNALS:
    void playModeChanged(vireon::PlayMode mode);
    // The track that plays, or its texts, changed.
    void playingTrackChanged();

private:
    struct FollowedRow {
        int row = -1;
        quint64 serial = 0;
        // serial names the row's identity. Not known for the first row at
        // start, set before the list had rows: that one is followed by place.
        bool known = false;
        bool lost = false; // its row went; the order reported places it
        int oldRow = -1;   // where it was when it went
    };
    void remember(FollowedRow &followed, int row) const;
    // Rows moved (a drag, a sort, a removal, a clear): each row is found again
    // by its serial.
    void findRows();
    void find(FollowedRow &followed) const;

    const ListControl &m_list;
    FollowedRow m_current{0};
    FollowedRow m_playing{0};
    PlayMode m_mode = PlayMode::ListLoop;
    PlayingTrack m_track, m_shown;
};

} // namespace vireon
