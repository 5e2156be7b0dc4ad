#include "desktop/MprisRootAdaptor.h"

#include "desktop/Mpris.h"

#include <QTimer>

namespace vireon {

MprisRootAdaptor::MprisRootAdaptor(Mpris *mpris) : QDBusAbstractAdaptor(mpris), m_mpris(*mpris) {}

// What OpenUri takes: local files and the network streams the player opens.
QStringList MprisRootAdaptor::supportedUriSchemes() {
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mms")};
}

QStringList MprisRootAdaptor::supportedMimeTypes() {
    return {
        QStringLiteral("audio/mpeg"),     QStringLiteral("audio/x-ms-wma"),  QStringLiteral("video/x-ms-asf"),
        QStringLiteral("video/x-ms-wmv"), QStringLiteral("audio/x-wav"),     QStringLiteral("audio/ogg"),
        QStringLiteral("audio/flac"),     QStringLiteral("audio/mp4"),       QStringLiteral("audio/aac"),
        QStringLiteral("video/mp4"),      QStringLiteral("video/x-msvideo"),
    };
}

void MprisRootAdaptor::Raise() { m_mpris.target().Raise(); }

// After the reply has gone: the shutdown ends the event loop.
void MprisRootAdaptor::Quit() {
    QTimer::singleShot(0, &m_mpris, [mpris = &m_mpris] { mpris->target().Quit(); });
}

} // namespace vireon
