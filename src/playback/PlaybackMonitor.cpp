// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/PlaybackMonitor.h"

#include "core/ClockText.h"
#include "core/Sliders.h"
#include "core/TrackSelection.h"

#include "list/PathNames.h"
#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"
#include "platform/player/MediaText.h"
#include "playback/LyricsView.h"
#include "playback/NextTrack.h"
#include "playback/PlayingState.h"
#include "playback/TrackTags.h"

namespace vireon {

using namespace Qt::StringLiterals;

namespace {
QString WithoutQuotes(QString text) { return text.remove(u'"'); }
} // namespace

PlaybackMonitor::PlaybackMonitor(SharedState &state, PlayingState &playing, MediaPlayer &player,
                                 ListControl &playlist, const LyricsView *lyrics, TrackTags &tags,
                                 PlayTrackFn playTrack, QObject *parent)
    : QObject(parent), m_state(state), m_playing(playing), m_player(player), m_list(playlist),
      m_lyrics(lyrics), m_tags(tags), m_playTrack(std::move(playTrack)) {
    m_timer.setInterval(ShownTickMs);
    connect(&m_player, &MediaPlayer::OpenStateChange, &m_timer, qOverload<>(&QTimer::start));
    connect(&m_timer, &QTimer::timeout, this, &PlaybackMonitor::tick);
    connect(&m_tags, &TrackTags::tagsRead, this, &PlaybackMonitor::tagsArrived);
}

void PlaybackMonitor::setDisplayed(bool displayed) {
    m_displayed = displayed;
    if (!displayed || m_timer.interval() == ShownTickMs)
        return; // a hidden player slows down at its next tick
    const bool active = m_timer.isActive();
    m_timer.setInterval(ShownTickMs); // restarts an active timer
    if (active)
        tick(); // what shows again is up to date at once
}

void PlaybackMonitor::adjustPace() {
    // The next row is decided within NextTrack::AheadSeconds of the end; a
    // slow tick and half a second more leave it room to land before that.
    constexpr double kSlowUntilSeconds = NextTrack::AheadSeconds + HiddenTickMs / 1000.0 + 0.5;
    // Paused, nothing moves until the user acts, which the tick after a
    // resume follows.
    const int state = m_player.playState();
    bool slow = !m_displayed && (state == MediaPlayer::Playing || state == MediaPlayer::Paused);
    if (slow && state == MediaPlayer::Playing) {
        const double duration = m_player.duration();
        slow = duration <= 0 || duration - m_player.currentPosition() > kSlowUntilSeconds;
    }
    const int interval = slow ? HiddenTickMs : ShownTickMs;
    if (interval != m_timer.interval())
        m_timer.setInterval(interval); // an active timer restarts: its next tick is a whole interval on
}

bool PlaybackMonitor::editorOpen() const { return m_lyrics && m_lyrics->editorOpen(); }

void PlaybackMonitor::trackStarting() {
    m_refreshed = false;
    m_held = false;
    m_timer.setInterval(ShownTickMs); // a start is followed closely, shown or not
}

void PlaybackMonitor::tick() {
    switch (m_player.playState()) {
    case MediaPlayer::Stopped:
        onStopped();
        break;
    case MediaPlayer::Paused:
        Q_EMIT statusText(tr("暂停播放"));
        break;
    case MediaPlayer::Playing:
        onPlaying();
        break;
    case MediaPlayer::Buffering:
        Q_EMIT statusText(tr("缓冲处理：%1 %").arg(m_player.bufferingProgress()));
        break;
    case MediaPlayer::Transitioning:
        if (m_held)
            Q_EMIT statusText(tr("暂停播放"));
        else
            Q_EMIT statusText(m_retryCount == 0 ? tr("正在连接媒体.. ")
                                                : tr("超时重试中..%1").arg(m_retryCount));
        Q_EMIT hideEditor();
        break;
    case MediaPlayer::Ready:
        onReady();
        break;
    default:
        break;
    }
    Q_EMIT ticked();
    adjustPace();
}

void PlaybackMonitor::onStopped() {
    Q_EMIT statusText(tr("停止播放"));
    Q_EMIT seekKnobLeft(seek::kLeft);
    Q_EMIT seekFillWidth(seek::kStoppedFill);
    Q_EMIT timeText(u"00:00"_s);
    m_timer.stop();
    const EndOfTrack action =
        EndOfTrackAction(m_playing.playMode(), m_playing.currentRow(), m_list.ItemCount(), editorOpen());
    if (const std::optional<Direction> direction = DirectionAfter(action))
        m_playTrack(*direction);
}

// The row of a newly started track takes the media's own title, author and
// length; local files our own readers read (MP3, ASF, the TagLib formats)
// take title and author from them (TrackTags) once those are in. A text the
// media does not report is kept.
void PlaybackMonitor::refreshRow() {
    const int row = m_playing.currentRow();
    QString title = m_player.title();
    QString author = m_player.artist();
    // A media without a title tag: the row keeps a title it has, and an
    // empty row shows the media's name.
    if (title.isEmpty() && m_list.CellText(row, Column::Title).isEmpty())
        title = m_player.mediaName();
    m_list.setCellText(row, Column::Time, m_player.durationString());
    // Only the playing mark moves: a failed row keeps its mark.
    const int marked = m_playing.playingRow();
    if (marked >= 0 && marked < m_list.ItemCount() && m_list.ItemState(marked) == RowPlaying)
        m_list.setItemState(marked, RowNormal);
    m_list.setItemState(row, RowPlaying);
    m_playing.setPlayingRow(row);
    m_refreshed = true;
    applyTexts(row, title, author);
}

void PlaybackMonitor::tagsArrived() {
    if (!m_refreshed || !m_tags.haveOwn() || m_tags.path() != m_player.URL())
        return;
    const int row = m_playing.playingRow();
    if (row < 0 || m_list.CellText(row, Column::Path) != m_tags.path())
        return;
    applyTexts(row, QString(), QString());
}

void PlaybackMonitor::applyTexts(int row, QString title, QString author) {
    QString album = m_player.album();
    if (m_tags.haveOwn() && m_tags.path() == m_player.URL()) {
        const TrackTags::Tags &own = m_tags.tags();
        if (!own.title.isEmpty())
            title = own.title;
        if (!own.artist.isEmpty())
            author = own.artist;
        if (!own.album.isEmpty())
            album = own.album;
    }
    title = WithoutQuotes(title);
    author = WithoutQuotes(author);
    if (!title.isEmpty())
        m_list.setCellText(row, Column::Title, title);
    if (!author.isEmpty())
        m_list.setCellText(row, Column::Artist, author);
    PlayingTrack track = m_playing.playingTrack();
    track.title = m_list.CellText(row, Column::Title);
    track.artist = m_list.CellText(row, Column::Artist);
    track.album = album;
    track.lengthText = m_list.CellText(row, Column::Time);
    track.settled = true;
    m_playing.setPlayingTrack(track);
    Q_EMIT rowRefreshed();
}

// The name on the status line. The player decodes legacy ID3 texts as
// Latin-1, so a local file our own readers read shows the title its row took
// from them.
QString PlaybackMonitor::displayName() const {
    // A station tells what it plays now; its row keeps the station's name.
    if (const QString now = m_player.streamTitle(); !now.isEmpty())
        return now;
    const PlayingTrack &track = m_playing.playingTrack();
    if (TrackTags::ReadsOwnTags(track.path) && track.path == m_player.URL() && !track.title.isEmpty())
        return track.title;
    return m_player.mediaName();
}

QString PlaybackMonitor::startingName() const {
    const int row = m_playing.currentRow();
    const QString title = m_list.CellText(row, Column::Title);
    return title.isEmpty() ? MediaNameOf(m_list.CellText(row, Column::Path), QString()) : title;
}

void PlaybackMonitor::onPlaying() {
    if (m_state.TrackChanged)
        refreshRow();
    m_state.TrackChanged = false;
    m_retryCount = 0;
    m_failedInARow = 0;
    m_held = false;

    const QString length = m_player.durationString();
    // A local file whose length is still unknown once it plays is skipped; a
    // stream of unknown length plays on, and so does a file under a second.
    if (m_player.duration() <= 0 && !HasScheme(m_player.URL()))
        m_playTrack(Direction::Next);

    Q_EMIT statusText(displayName() + u'(' + length + u')');
    // Read once: each read locks the player's core for a moment.
    const double position = m_player.currentPosition();
    Q_EMIT timeText(ClockText(position));
    const double duration = m_player.duration();
    if (duration > 0 && !m_seekDragging) {
        const double left = seek::KnobFor(position, duration);
        Q_EMIT seekKnobLeft(left);
        Q_EMIT seekFillWidth(left);
    }
    if (m_lyrics && m_lyrics->lyricsShown())
        Q_EMIT lyricStep(m_state.LyricOffset + position);
}

void PlaybackMonitor::onReady() {
    m_timer.stop();
    // No sound output: every row would fail the same way, so none is marked,
    // retried or skipped; the user is told what is wrong instead.
    if (m_player.audioOutputFailed()) {
        m_retryCount = 0;
        Q_EMIT statusText(tr("无法打开音频设备：") + m_player.lastError());
        return;
    }
    m_list.setItemState(m_playing.currentRow(), RowFailed);
    // The row that fails, not the track that played before it, here and on
    // the desktop.
    Q_EMIT statusText(tr("无法播放：") + startingName());
    PlayingTrack failed = m_playing.playingTrack();
    failed.settled = true;
    m_playing.setPlayingTrack(failed);
    // A pause or stop while the start was pending holds: nothing is tried
    // again, and nothing follows, until play.
    if (m_held)
        return;
    if (m_retryCount >= 3) {
        if (!editorOpen()) {
            m_retryCount = 0;
            // A list loop or random play over rows that all fail would go
            // round them for ever.
            if (++m_failedInARow >= m_list.ItemCount()) {
                m_failedInARow = 0;
                return;
            }
            m_playTrack(Direction::Next);
        }
        return;
    }
    m_player.stop();
    if (!editorOpen())
        m_player.play();
    ++m_retryCount;
}

} // namespace vireon
