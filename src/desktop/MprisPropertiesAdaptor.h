// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusVariant>
#include <QVariantMap>

namespace vireon {

class Mpris;

// org.freedesktop.DBus.Properties for the media-player object, served by us
// rather than by QtDBus: QtDBus answers a value of the wrong type (a Volume
// given as a string) with InternalError, where the caller's mistake is
// InvalidArgs. Properties are read and written on the other adaptors, by
// their names; PropertiesChanged is sent by Mpris. QtDBus lists the standard
// interface in the introspection itself, so this one adds nothing there.
class MprisPropertiesAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.Properties")
    Q_CLASSINFO("D-Bus Introspection", "")
public:
    explicit MprisPropertiesAdaptor(Mpris *mpris);

public Q_SLOTS:
    QDBusVariant Get(const QString &interfaceName, const QString &propertyName);
    QVariantMap GetAll(const QString &interfaceName);
    void Set(const QString &interfaceName, const QString &propertyName, const QDBusVariant &value);

private:
    // The adaptor serving interfaceName; none (and an error sent) if none does.
    QObject *adaptorFor(const QString &interfaceName);

    Mpris &m_mpris;
};

} // namespace vireon
