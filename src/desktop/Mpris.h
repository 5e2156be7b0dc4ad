// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/MprisTarget.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace vireon {

class MediaPlayer;
class MprisPlayerAdaptor;

// The MPRIS2 media-player interface on the session bus, which desktops,
// media keys and playerctl use: org.mpris.MediaPlayer2.vireon (with
// ".instance<pid>" when another Vireon holds that name), object
// /org/mpris/MediaPlayer2. Commands go to the target; state is read from the
// player; PropertiesChanged goes out whenever status, metadata, volume or the
// ability to seek, loop status or shuffle differ from what was last announced.
// The object on the bus; its adaptors' calls run in its D-Bus context, so
// they can answer a caller with an error.
class Mpris : public QObject, public QDBusContext {
    Q_OBJECT
public:
    Mpris(MprisTarget &target, MediaPlayer &player, QObject *parent = nullptr);
    ~Mpris() override;

    // Call once after the first frame. False, with a note on stderr, when the
    // bus is missing or no name could be had: the player runs on without it.
    bool registerOnBus(QDBusConnection bus = QDBusConnection::sessionBus());
    // The bus name held; empty while not on a bus.
    QString serviceName() const { return m_serviceName; }

    // Tell after a track starts, the current row's texts change, the volume
    // or the play mode changes; announces what differs. Play state and opening are
    // followed from the player's own signals.
    void notifyChanged();
    // Where a location's cover is, as a file:// URL (empty: none, or not yet
    // known; tell notifyChanged when it becomes known).
    using ArtUrlSource = std::function<QString(const QString &location)>;
    void setArtUrlSource(ArtUrlSource source) { m_artUrl = std::move(source); }
    // Tell after the user moved the seek knob, so clients re-read the position.
    void notifySeeked(double seconds);

    // What the adaptors serve.
    MprisTarget &target() const { return m_target; }
    MediaPlayer &player() const { return m_player; }
    QString playbackStatus() const;
    QVariantMap metadata() const;
    QString trackId() const;
    double lengthSeconds() const;
    bool canSeek() const { return lengthSeconds() > 0; }
    QString loopStatus() const { return LoopStatusOf(m_target.playMode()); }
    bool shuffle() const { return ShuffleOf(m_target.playMode()); }
    // A client's LoopStatus or Shuffle: the mode menu moves, and the change
    // is announced. An unknown loop status is ignored.
    void setLoopStatus(const QString &status);
    void setShuffle(bool on);

    static constexpr char kServiceName[] = "org.mpris.MediaPlayer2.vireon";
    static constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
    static constexpr char kNoTrack[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

private:
    struct Announced {
        QString status;
        QString trackId, title, artist, album, url, artUrl;
        qint64 lengthUs = 0;
        int volume = -1;
        bool canSeek = false;
        bool canPlay = true;
        QString loopStatus;
        bool shuffle = false;
    };
    Announced current() const;

    MprisTarget &m_target;
    MediaPlayer &m_player;
    MprisPlayerAdaptor *m_playerAdaptor = nullptr;
    QDBusConnection m_bus{QString()}; // not connected until registerOnBus
    QString m_serviceName;
    Announced m_announced;
    // What switching shuffle off goes back to: the last other mode seen.
    PlayMode m_beforeShuffle = PlayMode::ListLoop;
    ArtUrlSource m_artUrl;
};

} // namespace vireon
