// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/TrackNotifier.h"

#include "core/Logging.h"
#include "desktop/CoverLookup.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace vireon {

namespace {
// Servers that show body markup read "&", "<" and ">" as markup: a tag like
// "Tom & Jerry" must stay text. Quotes mean nothing there and stay as they are.
QString BodyText(const QString &text) {
    QString out = text;
    // "&" must go first: replaced last, it would turn the "&lt;" made from "<" into "&amp;lt;".
    out.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
    return out;
}
} // namespace

TrackNotifier::TrackNotifier(CoverLookup &covers, QObject *parent) : QObject(parent), m_covers(covers) {
    connect(&m_covers, &CoverLookup::found, this, &TrackNotifier::coverFound);
}

void TrackNotifier::trackStarted(const NotifiedTrack &track) {
    // Done before the checks, so a cover that arrives late cannot bring up the previous track,
    // even when this one is not announced.
    m_waiting.reset();
    if (!m_enabled || !m_bus.isConnected())
        return;
    // No value means the cover is still to come, and the track waits for coverFound. An empty
    // string is an answer too: the notification goes out without an image.
    if (const std::optional<QString> cover = m_covers.coverOf(track.location))
        send(track, *cover);
    else
        m_waiting = track;
}

void TrackNotifier::coverFound(const QString &location, const QString &file) {
    // Answers for a track that has since been replaced end here.
    if (!m_waiting || m_waiting->location != location)
        return;
    // A copy, because the reset destroys the waiting track before send uses it.
    const NotifiedTrack track = *m_waiting;
    m_waiting.reset();
    send(track, file);
}

void TrackNotifier::send(const NotifiedTrack &track, const QString &coverFile) {
    QStringList body;
    if (!track.artist.isEmpty())
        body << BodyText(track.artist);
    if (!track.album.isEmpty())
        body << BodyText(track.album);
    QVariantMap hints{{u"desktop-entry"_s, u"vireon"_s}};
    if (!coverFile.isEmpty())
        hints.insert(u"image-path"_s, QUrl::fromLocalFile(coverFile).toString(QUrl::FullyEncoded));

    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1StringView(kService), QLatin1StringView(kPath),
                                                       QLatin1StringView(kService), u"Notify"_s);
    // An id of 0 asks for a new bubble, any other replaces that one; -1 leaves the display time to
    // the server. The title is the summary, which is plain text, so it is not escaped as the body
    // is.
    call << u"Vireon"_s << m_shownId << u"vireon"_s << (track.title.isEmpty() ? u"Vireon"_s : track.title)
         << body.join(u'\n') << QStringList() << hints << -1;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            // No notification server: the desktop has chosen to show none.
            qCDebug(lcDesktop, "no track notification: %s", qUtf8Printable(reply.error().message()));
            // The old id is dropped, so the next track asks for a new bubble.
            m_shownId = 0;
            return;
        }
        m_shownId = reply.value();
        Q_EMIT shown(m_shownId);
    });
}

} // namespace vireon
