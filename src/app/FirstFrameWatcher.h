// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vireon {

// Tells once every watched window has painted its first frame: work the first
// frame does not need (loading the player module, D-Bus) waits for it.
class FirstFrameWatcher : public QObject {
    Q_OBJECT
public:
    explicit FirstFrameWatcher(QList<QWidget *> windows, QObject *parent = nullptr);

Q_SIGNALS:
    void painted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_waiting;
    bool m_done = false;
};

} // namespace vireon
