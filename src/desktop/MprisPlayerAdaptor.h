// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace vireon {

// Gives D-Bus clients the playback controls and state. Reads pass through Mpris to the player or
// the target, and commands end at the target, so the adaptor keeps no playback state of its own.
// Mpris is also its QObject parent and therefore destroys it.
class Mpris;

// org.mpris.MediaPlayer2.Player: the transport, the current track, position
// and volume. A refused OpenUri answers its caller with an error.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canPlay)
    Q_PROPERTY(bool CanGoPrevious READ canPlay)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ always)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ always)
public:
    explicit MprisPlayerAdaptor(Mpris *mpris);

    QString playbackStatus() const;
    double rate() const { return 1.0; }
    void setRate(double) {} // one speed only
    QVariantMap metadata() const;
    QString loopStatus() const;
    void setLoopStatus(const QString &status);
    bool shuffle() const;
    void setShuffle(bool on);
    double volume() const;
    // Out-of-range values are clamped, so 1.7 sets 100 percent; NaN and infinities are dropped.
    void setVolume(double volume);
    // In microseconds: 2.5 s reads as 2500000.
    qlonglong position() const;
    bool canSeek() const;
    // Nothing to play: Play, Next and Previous would do nothing.
    bool canPlay() const;
    bool always() const { return true; }

public Q_SLOTS:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    // The offset is relative, in microseconds: at 10 s, -15000000 gives -5 s, which becomes 0.
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath &trackId, qlonglong position);
    void OpenUri(const QString &uri);

Q_SIGNALS:
    void Seeked(qlonglong position);

private:
    // The shared end of Seek and SetPosition: moves the player, then emits Seeked with the
    // requested time, not one read back.
    void seekTo(double seconds);

    Mpris &m_mpris;
};

} // namespace vireon
