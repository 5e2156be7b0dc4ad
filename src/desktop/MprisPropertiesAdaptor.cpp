// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MprisPropertiesAdaptor.h"

#include "desktop/Mpris.h"

#include <QDBusError>
#include <QMetaProperty>

namespace vireon {

namespace {

// Serves property reads and writes by finding the sibling adaptor that declares the requested
// interface and using Qt's property system on it. Get, GetAll and Set start with that lookup,
// which sends the error itself when nothing matches. Set then checks that the property exists, is
// writable and fits the given type, in that order, before its setter runs. Bool is not counted as
// a number here, so it is refused for a double.
bool IsNumber(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A value of the property's own type; a number for a double (clients send
// 1 for full volume) is one too.
bool TypeFits(QMetaType property, QMetaType given) {
    return property == given || (property.id() == QMetaType::Double && IsNumber(given));
}

} // namespace

MprisPropertiesAdaptor::MprisPropertiesAdaptor(Mpris *mpris) : QDBusAbstractAdaptor(mpris), m_mpris(*mpris) {}

QObject *MprisPropertiesAdaptor::adaptorFor(const QString &interfaceName) {
    for (QObject *child : m_mpris.children()) {
        // Mpris may have children that are no adaptors. This adaptor is a child as well, so asking
        // for the Properties interface's own properties ends in UnknownInterface.
        if (child == this || !qobject_cast<QDBusAbstractAdaptor *>(child))
            continue;
        const QMetaObject *meta = child->metaObject();
        const int info = meta->indexOfClassInfo("D-Bus Interface");
        if (info >= 0 && interfaceName == QLatin1StringView(meta->classInfo(info).value()))
            return child;
    }
    // Once an error reply is sent, QtDBus ignores the slot's return value, so callers can simply
    // return an empty one.
    m_mpris.sendErrorReply(QDBusError::UnknownInterface,
                           QStringLiteral("No interface %1 here").arg(interfaceName));
    return nullptr;
}

QDBusVariant MprisPropertiesAdaptor::Get(const QString &interfaceName, const QString &propertyName) {
    QObject *adaptor = adaptorFor(interfaceName);
    if (!adaptor)
        return {};
    const int index = adaptor->metaObject()->indexOfProperty(propertyName.toUtf8().constData());
    if (index < 0) {
        m_mpris.sendErrorReply(QDBusError::UnknownProperty,
                               QStringLiteral("No property %1").arg(propertyName));
        return {};
    }
    return QDBusVariant(adaptor->metaObject()->property(index).read(adaptor));
}

QVariantMap MprisPropertiesAdaptor::GetAll(const QString &interfaceName) {
    QVariantMap all;
    QObject *adaptor = adaptorFor(interfaceName);
    if (!adaptor)
        return all;
    const QMetaObject *meta = adaptor->metaObject();
    // Starting at the offset leaves out what QObject itself declares, such as objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        all.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(adaptor));
    return all;
}

void MprisPropertiesAdaptor::Set(const QString &interfaceName, const QString &propertyName,
                                 const QDBusVariant &value) {
    QObject *adaptor = adaptorFor(interfaceName);
    if (!adaptor)
        return;
    const int index = adaptor->metaObject()->indexOfProperty(propertyName.toUtf8().constData());
    if (index < 0) {
        m_mpris.sendErrorReply(QDBusError::UnknownProperty,
                               QStringLiteral("No property %1").arg(propertyName));
        return;
    }
    QMetaProperty property = adaptor->metaObject()->property(index);
    if (!property.isWritable()) {
        m_mpris.sendErrorReply(QDBusError::PropertyReadOnly,
                               QStringLiteral("%1 is read-only").arg(propertyName));
        return;
    }
    QVariant given = value.variant();
    // The type check has to come first: QVariant would readily convert the string "0.5" to a
    // double. An int 1 for Volume passes the check and becomes 1.0 in place.
    if (!TypeFits(property.metaType(), given.metaType()) || !given.convert(property.metaType())) {
        // The message takes the type from value, because convert may already have changed given.
        m_mpris.sendErrorReply(QDBusError::InvalidArgs,
                               QStringLiteral("%1 takes a %2, not a %3")
                                   .arg(propertyName, QString::fromLatin1(property.typeName()),
                                        QString::fromLatin1(value.variant().typeName())));
        return;
    }
    // This runs the property's WRITE method, so range limits such as the volume clamp are applied
    // there.
    property.write(adaptor, given);
}

} // namespace vireon
