// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

namespace vireon {

// The one-shot timer the playlist's autosave waits on. A QTimer in the
// program (QtAutosaveTimer); tests step a fake of it instead of waiting
// seconds of wall time for each write.
class AutosaveTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Fires timeout() once, ms from now; a running timer starts again.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void timeout();
};

class QtAutosaveTimer final : public AutosaveTimer {
    Q_OBJECT
public:
    explicit QtAutosaveTimer(QObject *parent = nullptr) : AutosaveTimer(parent) {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &AutosaveTimer::timeout);
    }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace vireon
