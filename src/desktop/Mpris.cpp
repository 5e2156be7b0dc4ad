// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Mpris.h"

#include "core/Logging.h"

#include "desktop/MprisPlayerAdaptor.h"
#include "desktop/MprisPropertiesAdaptor.h"
#include "desktop/MprisRootAdaptor.h"
#include "list/LocalFileName.h"
#include "platform/MediaPlayer.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QUrl>

namespace vireon {

namespace {

// Publishes the player on the session bus as an MPRIS media player and tells desktops when what
// they show has changed. The adaptors attached to this object carry the D-Bus interfaces, and
// registerOnBus exports them. current() gathers the state of the target and the player into one
// snapshot; notifyChanged compares it with m_announced, the last one, and sends just the
// properties that differ. A non-empty m_serviceName marks the object as registered, and until then
// no signal goes out.
constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";

// MPRIS counts time in whole microseconds: 1.5 seconds is 1500000, and any smaller fraction is cut
// off.
qint64 Microseconds(double seconds) { return qint64(seconds * 1e6); }

// xesam:url is a URI: local paths become file: URLs, addresses stay.
QString UriOf(const QString &location) {
    if (location.isEmpty())
        return {};
    const QUrl url(location);
    // Both tests are needed: a local name such as "a:b.mp3" can parse as having a scheme, but it
    // has no "://".
    if (!url.scheme().isEmpty() && location.contains(u"://"))
        return location;
    // The name's own bytes on disk: a file named in the code page (GBK) is
    // found by them, not by its UTF-8 spelling.
    return QStringLiteral("file://") +
           QString::fromLatin1(LocalFileName(location, CodePage()).toPercentEncoding("/"));
}

} // namespace

Mpris::Mpris(MprisTarget &target, MediaPlayer &player, QObject *parent)
    : QObject(parent), m_target(target), m_player(player) {
    // Made before registerOnBus, because ExportAdaptors publishes the adaptors attached to the
    // object. They belong to this object and are deleted with it.
    new MprisRootAdaptor(this);
    new MprisPropertiesAdaptor(this);
    m_playerAdaptor = new MprisPlayerAdaptor(this);
    connect(&m_player, &MediaPlayer::playStateChanged, this, &Mpris::notifyChanged);
    // Opening brings the media's length, and with it the ability to seek.
    connect(&m_player, &MediaPlayer::OpenStateChange, this, &Mpris::notifyChanged);
    connect(&m_player, &MediaPlayer::streamTitleChanged, this, &Mpris::notifyChanged);
}

Mpris::~Mpris() {
    // m_bus is assigned together with the name, so without a name there is nothing to give back.
    if (!m_serviceName.isEmpty()) {
        m_bus.unregisterService(m_serviceName);
        m_bus.unregisterObject(QLatin1StringView(kObjectPath));
    }
}

bool Mpris::registerOnBus(QDBusConnection bus) {
    // A repeated call keeps the name already held and ignores the bus passed in.
    if (!m_serviceName.isEmpty())
        return true;
    if (!bus.isConnected()) {
        qCWarning(lcDesktop, "no session bus (%s); desktops and media keys will not see the player",
                  qUtf8Printable(bus.lastError().message()));
        return false;
    }
    // The object is exported before a name is requested, so a client that sees the name appear
    // already finds the object there.
    if (!bus.registerObject(QLatin1StringView(kObjectPath), this, QDBusConnection::ExportAdaptors)) {
        qCWarning(lcDesktop, "cannot export the media-player object on the session bus");
        return false;
    }
    // A second Vireon (another program home) takes a name of its own, as
    // the MPRIS rules for several instances say.
    const QString names[] = {
        QLatin1StringView(kServiceName),
        QLatin1StringView(kServiceName) + QStringLiteral(".instance") +
            QString::number(QCoreApplication::applicationPid()),
    };
    // The plain name is tried first, then the one ending in ".instance" and the process id; the
    // first one granted is kept.
    for (const QString &name : names) {
        if (bus.registerService(name)) {
            m_bus = bus;
            m_serviceName = name;
            // The starting point for notifyChanged: later signals carry only what has changed
            // since registration.
            m_announced = current();
            return true;
        }
    }
    qCWarning(lcDesktop, "cannot take a media-player name on the session bus: %s",
              qUtf8Printable(bus.lastError().message()));
    // Undone here because m_serviceName is still empty, so the destructor would leave the object
    // exported.
    bus.unregisterObject(QLatin1StringView(kObjectPath));
    return false;
}

QString Mpris::playbackStatus() const {
    // A pause during a start that was pending holds it: nothing plays.
    if (m_target.startHeld() && m_player.playState() != MediaPlayer::Stopped)
        return QStringLiteral("Paused");
    switch (m_player.playState()) {
    // Opening and filling the cache are the start of playing: desktops show
    // a pause button, not a play button, while a stream connects.
    case MediaPlayer::Playing:
    case MediaPlayer::Buffering:
    case MediaPlayer::Transitioning:
        return QStringLiteral("Playing");
    case MediaPlayer::Paused:
        return QStringLiteral("Paused");
    // A loaded media that is not playing counts as Playing while its start is still pending, so
    // the button does not flicker to play in between.
    case MediaPlayer::Ready:
        return m_target.startPending() ? QStringLiteral("Playing") : QStringLiteral("Stopped");
    default:
        return QStringLiteral("Stopped");
    }
}

// Nothing is current until a media has been handed to the player.
QString Mpris::trackId() const {
    const TrackMeta track = m_target.currentTrack();
    if (track.id < 0 || m_player.URL().isEmpty())
        return QLatin1StringView(kNoTrack);
    // The id has to be a D-Bus object path: track 7 becomes "/org/vireon/track/7".
    return QStringLiteral("/org/vireon/track/%1").arg(track.id);
}

double Mpris::lengthSeconds() const {
    if (m_player.URL().isEmpty())
        return 0;
    // The player's own duration wins once it is known. Until then the target's length stands in,
    // with a negative one taken as 0, which metadata() leaves out.
    const double known = m_player.duration();
    return known > 0 ? known : qMax(0.0, m_target.currentTrack().lengthSeconds);
}

QVariantMap Mpris::metadata() const {
    // Built from the same snapshot notifyChanged compares, so the map and the change test see the
    // same fields.
    const Announced now = current();
    QVariantMap map{{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(now.trackId))}};
    if (now.trackId == QLatin1StringView(kNoTrack))
        return map;
    if (!now.title.isEmpty())
        map.insert(QStringLiteral("xesam:title"), now.title);
    // xesam:artist is a list of strings in MPRIS, even for a single artist.
    if (!now.artist.isEmpty())
        map.insert(QStringLiteral("xesam:artist"), QStringList{now.artist});
    if (now.lengthUs > 0)
        map.insert(QStringLiteral("mpris:length"), qlonglong(now.lengthUs));
    if (!now.url.isEmpty())
        map.insert(QStringLiteral("xesam:url"), now.url);
    if (!now.album.isEmpty())
        map.insert(QStringLiteral("xesam:album"), now.album);
    if (!now.artUrl.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), now.artUrl);
    return map;
}

Mpris::Announced Mpris::current() const {
    Announced now;
    now.status = playbackStatus();
    now.trackId = trackId();
    if (now.trackId != QLatin1StringView(kNoTrack)) {
        const TrackMeta track = m_target.currentTrack();
        // The stream title belongs to the media in the player, so it replaces the track's title
        // only when both have the same location.
        now.title = track.title;
        // A station's current title, as it announces it.
        if (const QString playing = m_player.streamTitle();
            !playing.isEmpty() && track.location == m_player.URL())
            now.title = playing;
        now.artist = track.artist;
        now.album = track.album;
        now.url = UriOf(track.location);
        // m_artUrl is optional; unset, it gives an empty URL and the map has no mpris:artUrl.
        now.artUrl = m_artUrl ? m_artUrl(track.location) : QString();
        now.lengthUs = Microseconds(lengthSeconds());
    }
    now.volume = m_player.volume();
    now.canSeek = canSeek();
    now.canPlay = m_target.canPlay();
    now.loopStatus = loopStatus();
    now.shuffle = shuffle();
    return now;
}

void Mpris::setLoopStatus(const QString &status) {
    const PlayMode current = m_target.playMode();
    // A status that yields no mode, or the mode already set, leaves the target alone.
    if (const std::optional<PlayMode> mode = ModeForLoopStatus(status, current); mode && *mode != current)
        m_target.setPlayMode(*mode);
    notifyChanged();
}

void Mpris::setShuffle(bool on) {
    const PlayMode current = m_target.playMode();
    // Remembered before switching to Random, so that ModeForShuffle has the earlier mode at hand
    // when shuffle is turned off.
    if (current != PlayMode::Random)
        m_beforeShuffle = current;
    if (const PlayMode mode = ModeForShuffle(on, current, m_beforeShuffle); mode != current)
        m_target.setPlayMode(mode);
    notifyChanged();
}

void Mpris::notifyChanged() {
    // Done even while unregistered, so a mode chosen elsewhere is also remembered as the one
    // before shuffle.
    if (const PlayMode mode = m_target.playMode(); mode != PlayMode::Random)
        m_beforeShuffle = mode;
    if (m_serviceName.isEmpty())
        return;
    const Announced now = current();
    QVariantMap changed;
    if (now.status != m_announced.status)
        changed.insert(QStringLiteral("PlaybackStatus"), now.status);
    // Metadata is a single property, so a change in one field sends the whole map again.
    if (now.trackId != m_announced.trackId || now.title != m_announced.title ||
        now.artist != m_announced.artist || now.album != m_announced.album || now.url != m_announced.url ||
        now.artUrl != m_announced.artUrl || now.lengthUs != m_announced.lengthUs)
        changed.insert(QStringLiteral("Metadata"), metadata());
    // The player's volume is in percent and MPRIS takes a fraction: 55 is sent as 0.55.
    if (now.volume != m_announced.volume)
        changed.insert(QStringLiteral("Volume"), now.volume / 100.0);
    if (now.canSeek != m_announced.canSeek)
        changed.insert(QStringLiteral("CanSeek"), now.canSeek);
    // CanGoNext and CanGoPrevious follow canPlay, so the three are announced together.
    if (now.canPlay != m_announced.canPlay) {
        changed.insert(QStringLiteral("CanPlay"), now.canPlay);
        changed.insert(QStringLiteral("CanGoNext"), now.canPlay);
        changed.insert(QStringLiteral("CanGoPrevious"), now.canPlay);
    }
    if (now.loopStatus != m_announced.loopStatus)
        changed.insert(QStringLiteral("LoopStatus"), now.loopStatus);
    if (now.shuffle != m_announced.shuffle)
        changed.insert(QStringLiteral("Shuffle"), now.shuffle);
    // Stored before the early return, so the next call compares with this state.
    m_announced = now;
    if (changed.isEmpty())
        return;

    QDBusMessage signal =
        QDBusMessage::createSignal(QLatin1StringView(kObjectPath), QLatin1StringView(kPropertiesInterface),
                                   QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the new values and the names of invalidated properties;
    // that last list is empty because the values themselves are sent.
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    m_bus.send(signal);
}

void Mpris::notifySeeked(double seconds) {
    // A jump in position has its own signal in MPRIS and is not part of PropertiesChanged.
    if (!m_serviceName.isEmpty())
        Q_EMIT m_playerAdaptor->Seeked(Microseconds(seconds));
}

} // namespace vireon
