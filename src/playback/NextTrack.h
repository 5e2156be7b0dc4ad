// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SharedState.h"
#include "core/TrackSelection.h"

#include <QString>

#include <functional>
#include <optional>

namespace vireon {

class ListControl;
class MediaPlayer;
class PlayingState;

// Decides ahead which row follows the playing one, by the same end-of-track
// rule the monitor applies at a stop, and hands its path to the player as
// its next entry: the player then goes on to it without stopping, so the
// next track is heard the moment this one ends. Decided once the track is
// within a few seconds of its end (at once for a shorter one); each tick
// checks that the inputs of the rule still hold (play mode, current row,
// row count, lyric editor, order switch) and decides again when they do not.
// Rows added, removed, moved or sorted, a change of order, a stop and a
// user's start withdraw the decision at once. Random order draws from the
// shuffle when it decides, once per track, so the no-repeat rule holds.
class NextTrack {
public:
    // editorOpen and sequential: the lyric editor's gate and the order
    // switch, as the transport holds them.
    NextTrack(const PlayingState &playing, MediaPlayer &player, ListControl &list, ShuffleOrder &shuffle,
              std::function<bool()> editorOpen, std::function<bool()> sequential);

    // On every monitor tick.
    void update();
    // Takes back what was queued; the next update decides afresh.
    void withdraw();
    // The player went on to url: the row queued for it, or -1 if url is not
    // what was queued.
    int takeQueuedRow(const QString &url);

    // How long before the end the next row is decided.
    static constexpr double AheadSeconds = 5.0;

private:
    struct Inputs {
        PlayMode mode;
        int16_t currentIndex;
        int itemCount;
        bool editorOpen, sequential;
        bool operator==(const Inputs &) const = default;
    };
    struct Decision {
        Inputs inputs;
        int row = -1; // -1: nothing follows (or its path is blank or refused)
        QString path;
    };
    Inputs inputs() const;
    Decision decide(const Inputs &in);

    const PlayingState &m_playing;
    MediaPlayer &m_player;
    ListControl &m_list;
    ShuffleOrder &m_shuffle;
    std::function<bool()> m_editorOpen, m_sequential;
    std::optional<Decision> m_decision;
};

} // namespace vireon
