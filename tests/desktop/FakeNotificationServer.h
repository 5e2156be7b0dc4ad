// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A notification server on the test's private session bus, as a desktop
// runs one: it records each Notify call and answers with a bubble id.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace vireon {

// The answers come from the event loop, so a test calls start() first and then waits on calls with
// events running. Only slots marked Q_SCRIPTABLE are reachable from the bus, as start() exports no
// others.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString appName;
        uint replacesId = 0;
        QString appIcon, summary, body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
    };

    // Its own connection, as another program's.
    bool start() {
        // The object goes up before the name is claimed: whoever sees the name on the bus can
        // already call it.
        if (!m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                  QDBusConnection::ExportScriptableSlots))
            return false;
        // False when another program on the bus owns the name already.
        return m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    // The reverse of start(): the name goes first, so it never stands without an object behind it.
    ~FakeNotificationServer() override {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }

    QList<Call> calls;

public Q_SLOTS:
    Q_SCRIPTABLE uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                             const QString &summary, const QString &body, const QStringList &actions,
                             const QVariantMap &hints, int timeout) {
        calls << Call{appName, replacesId, appIcon, summary, body, actions, hints, timeout};
        // A replaced bubble keeps its id and leaves the counter alone. A new one counts up first:
        // 0 becomes 1 and gives 41, the next gives 42.
        return replacesId != 0 ? replacesId : ++m_lastId + 40;
    }
    Q_SCRIPTABLE QStringList GetCapabilities() {
        return {QStringLiteral("body"), QStringLiteral("body-markup")};
    }

private:
    QDBusConnection m_bus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notification-server"));
    uint m_lastId = 0;
};

} // namespace vireon
