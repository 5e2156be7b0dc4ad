// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session/RememberedStateKeeper.h"

#include "core/Logging.h"

#include <QMutexLocker>

namespace vireon {

RememberedStateKeeper::RememberedStateKeeper(QString path, const RememberedState &onDisk, Snapshot snapshot,
                                             bool keepPosition, AutosaveTimer &timer, QObject *parent)
    : QObject(parent), m_path(std::move(path)), m_snapshot(std::move(snapshot)), m_keepPosition(keepPosition),
      m_timer(timer), m_handedOver(onDisk) {
    m_pool.setMaxThreadCount(1);
    if (!m_keepPosition)
        m_handedOver->position = 0;
    connect(&m_timer, &AutosaveTimer::timeout, this, &RememberedStateKeeper::timeout);
}

RememberedStateKeeper::~RememberedStateKeeper() { m_pool.waitForDone(); }

void RememberedStateKeeper::noteChange() {
    if (m_finished || m_changePending)
        return;
    // From the first change, not the last: changes that never stop (a knob
    // held in a drag) are still written every kSettleMs.
    m_changePending = true;
    m_timer.start(kSettleMs);
}

void RememberedStateKeeper::notePlaying(bool playing) {
    if (m_finished || playing == m_playing)
        return;
    m_playing = playing;
    if (!m_keepPosition)
        return;
    if (!playing)
        noteChange(); // where it paused or that it stopped
    else if (!m_timer.isActive())
        m_timer.start(kPositionMs);
}

void RememberedStateKeeper::timeout() {
    if (m_finished)
        return;
    m_changePending = false;
    RememberedState now = m_snapshot();
    if (!m_keepPosition)
        now.position = 0;
    if (now != m_handedOver)
        writeLater(now);
    if (m_playing && m_keepPosition)
        m_timer.start(kPositionMs);
}

void RememberedStateKeeper::writeLater(const RememberedState &state) {
    m_handedOver = state;
    QMutexLocker lock(&m_mutex);
    m_pending = state;
    if (m_draining)
        return; // the worker takes it after the write it is doing
    m_draining = true;
    m_pool.start([this] { drain(); });
}

void RememberedStateKeeper::drain() {
    for (;;) {
        RememberedState state;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_pending) {
                m_draining = false;
                return;
            }
            state = *m_pending;
            m_pending.reset();
        }
        QString error;
        if (WriteRememberedState(m_path, state, &error)) {
            m_lastFailure.clear();
            continue;
        }
        // Said once per reason: a full disk must not fill the log every second.
        if (error != m_lastFailure)
            qCWarning(lcSession).noquote()
                << "cannot keep the volume and play mode in" << m_path << ":" << error;
        m_lastFailure = error;
        // The next change tries again, even one back to what failed here.
        QMetaObject::invokeMethod(
            this, [this] { m_handedOver.reset(); }, Qt::QueuedConnection);
    }
}

bool RememberedStateKeeper::writeFinal(QString *errorText) {
    m_finished = true;
    m_timer.stop();
    {
        QMutexLocker lock(&m_mutex);
        m_pending.reset(); // older than what is written now
    }
    m_pool.waitForDone();
    return WriteRememberedState(m_path, m_snapshot(), errorText);
}

void RememberedStateKeeper::waitForIdle() { m_pool.waitForDone(); }

} // namespace vireon
