// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list/AutosaveTimer.h"
#include "platform/session/RememberedState.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>

namespace vireon {

// Keeps the state file in step with the running player, so that a crash, a
// kill, a power cut or a logout that kills the program loses at most the
// last second of changes, not the whole session's.
//
// The program tells it that something it remembers may have changed; it
// looks at the state a moment later (one write for a whole knob drag) and
// writes it when it differs from what is on disk. While a track plays and
// the position is kept, it is written every kPositionMs, and once more
// soon after the playing ends (a pause, a stop). Writes run on a worker, one
// at a time, the newest state winning: a slow disk never holds the window.
class RememberedStateKeeper : public QObject {
    Q_OBJECT
public:
    using Snapshot = std::function<RememberedState()>;

    // How long after the first change not yet on disk the state is written.
    static constexpr int kSettleMs = 1000;
    // How often the position is written while a track plays.
    static constexpr int kPositionMs = 10000;

    // onDisk: what the file held at the start. keepPosition: the position is
    // written only when a start will use it (resuming is on); the state
    // written at the end of a session has it all the same.
    RememberedStateKeeper(QString path, const RememberedState &onDisk, Snapshot snapshot, bool keepPosition,
                          AutosaveTimer &timer, QObject *parent = nullptr);
    ~RememberedStateKeeper() override; // waits for a write in flight

    // The volume, mute, play mode or current row may have changed.
    void noteChange();
    // A track plays, or stopped playing (paused, stopped, ended).
    void notePlaying(bool playing);

    // The end of a session: writes the whole state now, on this thread,
    // after a write in flight; later changes are no longer written. False
    // with the reason when it could not.
    bool writeFinal(QString *errorText = nullptr);

    // Returns once no background write is waiting or running.
    void waitForIdle();

private:
    void timeout();
    void writeLater(const RememberedState &state);
    void drain();

    const QString m_path;
    const Snapshot m_snapshot;
    const bool m_keepPosition;
    AutosaveTimer &m_timer;
    bool m_changePending = false;
    bool m_playing = false;
    bool m_finished = false;
    // What was last handed to the worker (or found on disk); empty after a
    // failed write, so the next change writes again.
    std::optional<RememberedState> m_handedOver;

    QMutex m_mutex; // guards m_pending and m_draining
    std::optional<RememberedState> m_pending;
    bool m_draining = false;
    QString m_lastFailure; // the worker's only
    QThreadPool m_pool;
};

} // namespace vireon
