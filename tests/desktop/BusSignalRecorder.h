// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>

namespace vireon {

// Records one D-Bus signal as another program on the bus receives it.
class BusSignalRecorder : public QObject {
    Q_OBJECT
public:
    BusSignalRecorder(QDBusConnection bus, const QString &path, const QString &interface, const QString &name)
        : m_bus(bus) {
        connected = m_bus.connect(QString(), path, interface, name, this, SLOT(record(QDBusMessage)));
    }

    bool connected = false;
    QList<QDBusMessage> messages;

public Q_SLOTS:
    void record(const QDBusMessage &message) { messages << message; }

private:
    QDBusConnection m_bus;
};

} // namespace vireon
