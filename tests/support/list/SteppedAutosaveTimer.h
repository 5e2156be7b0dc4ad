// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list/AutosaveTimer.h"

namespace vireon {

// An autosave timer on a clock that moves only when the test says so.
class SteppedAutosaveTimer final : public AutosaveTimer {
public:
    void start(int ms) override { m_due = m_now + ms; }
    void stop() override { m_due = -1; }
    bool isActive() const override { return m_due >= 0; }

    // Moves the clock on; the timer fires when its time is reached.
    void advance(qint64 ms) {
        m_now += ms;
        if (m_due >= 0 && m_now >= m_due) {
            m_due = -1;
            Q_EMIT timeout();
        }
    }

private:
    qint64 m_now = 0;
    qint64 m_due = -1;
};

} // namespace vireon
