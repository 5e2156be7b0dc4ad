// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MprisRootAdaptor.h"

#include "desktop/Mpris.h"

#include <QTimer>

namespace vireon {

MprisRootAdaptor::MprisRootAdaptor(Mpris *mpris) : QDBusAbstractAdaptor(mpris), m_mpris(*mpris) {}

// What OpenUri takes: local files and the network streams the player opens.
QStringList MprisRootAdaptor::supportedUriSchemes() {
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mms")};
}

// The desktop file's MimeType list, which the build hands over (packaging/).
QStringList MprisRootAdaptor::supportedMimeTypes() { return QStringLiteral(VIREON_MIME_TYPES).split(u','); }

void MprisRootAdaptor::Raise() { m_mpris.target().Raise(); }

// After the reply has gone: the shutdown ends the event loop.
void MprisRootAdaptor::Quit() {
    QTimer::singleShot(0, &m_mpris, [mpris = &m_mpris] { mpris->target().Quit(); });
}

} // namespace vireon
