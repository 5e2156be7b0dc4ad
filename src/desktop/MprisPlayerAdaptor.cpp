// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MprisPlayerAdaptor.h"

#include "list/PathNames.h"

#include "desktop/Mpris.h"
#include "desktop/MprisRootAdaptor.h"
#include "platform/MediaPlayer.h"

#include <QUrl>
#include <cmath>

namespace vireon {

MprisPlayerAdaptor::MprisPlayerAdaptor(Mpris *mpris) : QDBusAbstractAdaptor(mpris), m_mpris(*mpris) {}

QString MprisPlayerAdaptor::playbackStatus() const { return m_mpris.playbackStatus(); }
QVariantMap MprisPlayerAdaptor::metadata() const { return m_mpris.metadata(); }
QString MprisPlayerAdaptor::loopStatus() const { return m_mpris.loopStatus(); }
void MprisPlayerAdaptor::setLoopStatus(const QString &status) { m_mpris.setLoopStatus(status); }
bool MprisPlayerAdaptor::shuffle() const { return m_mpris.shuffle(); }
void MprisPlayerAdaptor::setShuffle(bool on) { m_mpris.setShuffle(on); }
double MprisPlayerAdaptor::volume() const { return m_mpris.player().volume() / 100.0; }
qlonglong MprisPlayerAdaptor::position() const { return qlonglong(m_mpris.player().currentPosition() * 1e6); }
bool MprisPlayerAdaptor::canSeek() const { return m_mpris.canSeek(); }
bool MprisPlayerAdaptor::canPlay() const { return m_mpris.target().canPlay(); }

void MprisPlayerAdaptor::setVolume(double volume) {
    // Rounding NaN to an integer has no defined result. Infinity is dropped here too, not clamped
    // to full volume.
    if (!std::isfinite(volume))
        return;
    // Clamped before scaling: 0.456 becomes 46 and 1.7 becomes 100.
    m_mpris.target().SetVolumePercent(int(std::lround(qBound(0.0, volume, 1.0) * 100)));
    m_mpris.notifyChanged();
}

// The play/pause button toggles; Play and Pause are the two halves of it,
// as desktops see the status: a start still opening or being retried is
// playing, and Pause holds it.
void MprisPlayerAdaptor::Play() {
    if (m_mpris.playbackStatus() != u"Playing")
        m_mpris.target().PlayPause();
}

void MprisPlayerAdaptor::Pause() {
    if (m_mpris.playbackStatus() == u"Playing")
        m_mpris.target().PlayPause();
}

void MprisPlayerAdaptor::PlayPause() { m_mpris.target().PlayPause(); }
void MprisPlayerAdaptor::Stop() { m_mpris.target().Stop(); }
void MprisPlayerAdaptor::Next() { m_mpris.target().Next(); }
void MprisPlayerAdaptor::Previous() { m_mpris.target().Previous(); }

// The MPRIS rules: a seek before the start lands on the start, one past the
// end acts as Next.
void MprisPlayerAdaptor::Seek(qlonglong offset) {
    if (!m_mpris.canSeek())
        return;
    // The offset is in microseconds and may be negative: at 10 s, -15000000 gives -5, which lands
    // on 0.
    const double to = m_mpris.player().currentPosition() + offset / 1e6;
    if (to > m_mpris.lengthSeconds())
        return m_mpris.target().Next();
    seekTo(qMax(0.0, to));
}

// The MPRIS rules: a position for another track, or outside this one, is ignored.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &trackId, qlonglong position) {
    // The id test keeps a late call, meant for a track that has since changed, from moving the new
    // one.
    if (!m_mpris.canSeek() || trackId.path() != m_mpris.trackId())
        return;
    const double seconds = position / 1e6;
    if (seconds < 0 || seconds > m_mpris.lengthSeconds())
        return;
    seekTo(seconds);
}

void MprisPlayerAdaptor::seekTo(double seconds) {
    m_mpris.target().SeekTo(seconds);
    Q_EMIT Seeked(qlonglong(seconds * 1e6));
}

void MprisPlayerAdaptor::OpenUri(const QString &uri) {
    const UriTarget target = ResolveUri(uri, MprisRootAdaptor::supportedUriSchemes());
    if (!target.error.isEmpty()) {
        // An error reply needs a D-Bus call in progress; a direct C++ call has no caller on the
        // bus to answer.
        if (m_mpris.calledFromDBus())
            m_mpris.sendErrorReply(QDBusError::InvalidArgs, target.error);
        return;
    }
    m_mpris.target().OpenUri(target.target);
}

} // namespace vireon
