#include "playback/PlaybackMonitor.h"

#include "core/ClockText.h"
#include "core/Sliders.h"
#include "core/TrackSelection.h"

#include "mediainfo/MediaInfo.h"
#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"
#include "platform/player/MediaText.h"
#include "list/PathNames.h"

namespace vireon {

namespace {
QString WithoutQuotes(QString text) { return text.remove(QLatin1Char('"')); }
} // namespace

PlaybackMonitor::PlaybackMonitor(SharedState &state, MediaPlayer &player, ListControl &playlist,
                                 LyricsProbe lyrics, PlayTrackFn playTrack, CodePage codePage,
                                 QObject *parent)
    : QObject(parent), m_state(state), m_player(player), m_list(playlist), m_lyrics(std::move(lyrics)),
      m_playTrack(std::move(playTrack)), m_codePage(std::move(codePage)) {
    m_timer.setInterval(333);
    connect(&m_player, &MediaPlayer::OpenStateChange, &m_timer, qOverload<>(&QTimer::start));
    connect(&m_timer, &QTimer::timeout, this, &PlaybackMonitor::tick);
}

void PlaybackMonitor::tick() {
    switch (m_player.playState()) {
    case MediaPlayer::Stopped:
        onStopped();
        break;
    case MediaPlayer::Paused:
        Q_EMIT statusText(QStringLiteral("暂停播放"));
        break;
    case MediaPlayer::Playing:
        onPlaying();
        break;
    case MediaPlayer::Buffering:
        Q_EMIT statusText(QStringLiteral("缓冲处理：%1 %").arg(m_player.bufferingProgress()));
        break;
    case MediaPlayer::Transitioning:
        Q_EMIT statusText(m_retryCount == 0 ? QStringLiteral("正在连接媒体.. ")
                                          : QStringLiteral("超时重试中..%1").arg(m_retryCount));
        Q_EMIT hideEditor();
        break;
    case MediaPlayer::Ready:
        onReady();
        break;
    default:
        break;
    }
    Q_EMIT ticked();
}

void PlaybackMonitor::onStopped() {
    Q_EMIT statusText(QStringLiteral("停止播放"));
    Q_EMIT seekKnobLeft(seek::kLeft);
    Q_EMIT seekFillWidth(seek::kStoppedFill);
    Q_EMIT timeText(QStringLiteral("00:00"));
    m_timer.stop();
    switch (EndOfTrackAction(m_state.PlayMode, m_state.CurrentIndex, m_list.ItemCount(), editorOpen())) {
    case EndOfTrack::Nothing:
        break;
    case EndOfTrack::PlayCurrent:
        m_playTrack(Direction::Current);
        break;
    case EndOfTrack::PlayNext:
        m_playTrack(Direction::Next);
        break;
    case EndOfTrack::WrapToFirst:
        m_state.CurrentIndex = -1;
        m_playTrack(Direction::Next);
        break;
    case EndOfTrack::PlayRandom:
        m_playTrack(Direction::Random);
        break;
    }
}

// The row of a newly started track takes the media's own title, author and
// length. Local files our own readers read (MP3, ASF, the TagLib formats)
// take title and author from them: the player decodes legacy ID3 texts as
// Latin-1, which would turn a good GBK title into garbage. A text the media does not report is kept.
void PlaybackMonitor::refreshRow() {
    const int row = m_state.CurrentIndex;
    QString title = m_player.getItemInfo(QStringLiteral("title"));
    QString author = m_player.getItemInfo(QStringLiteral("Author"));
    const QString path = m_list.CellText(row, Column::Path);
    if (!HasScheme(path) && HasOwnTagReader(path)) {
        TrackInfo info;
        info.Path = path;
        if (ReadMediaInfo(info, m_codePage)) {
            if (!info.Title.isEmpty())
                title = info.Title;
            if (!info.Artist.isEmpty())
                author = info.Artist;
        }
    }
    // The player answers the file name when the media has no title tag: that
    // is no title of its own, so a title the row has stays.
    if (title == MediaNameOf(m_player.URL(), QString()) && !m_list.CellText(row, Column::Title).isEmpty())
        title.clear();
    title = WithoutQuotes(title);
    author = WithoutQuotes(author);
    if (!title.isEmpty())
        m_list.setCellText(row, Column::Title, title);
    if (!author.isEmpty())
        m_list.setCellText(row, Column::Artist, author);
    m_list.setCellText(row, Column::Time, m_player.durationString());
    // Only the playing mark moves: a failed row keeps its mark.
    if (m_state.PlayingRow < m_list.ItemCount() && m_list.ItemState(m_state.PlayingRow) == RowPlaying)
        m_list.setItemState(m_state.PlayingRow, RowNormal);
    m_list.setItemState(row, RowPlaying);
    m_state.PlayingRow = row;
    Q_EMIT rowRefreshed();
}

// The name on the status line. The player decodes legacy ID3 texts as
// Latin-1, so a local file our own readers read shows the title they gave
// its row, as the row refresh does.
QString PlaybackMonitor::displayName() const {
    const QString path = m_list.CellText(m_state.CurrentIndex, Column::Path);
    if (!HasScheme(path) && HasOwnTagReader(path) && path == m_player.URL()) {
        const QString title = m_list.CellText(m_state.CurrentIndex, Column::Title);
        if (!title.isEmpty())
            return title;
    }
    return m_player.mediaName();
}

void PlaybackMonitor::onPlaying() {
    if (m_state.TrackChanged)
        refreshRow();
    m_state.TrackChanged = false;
    m_retryCount = 0;

    const QString length = m_player.durationString();
    // A local file whose length is still unknown once it plays is skipped; a
    // stream of unknown length plays on, and so does a file under a second.
    if (m_player.duration() <= 0 && !HasScheme(m_player.URL()))
        m_playTrack(Direction::Next);

    Q_EMIT statusText(displayName() + QLatin1Char('(') + length + QLatin1Char(')'));
    // Read once: each read locks the player's core for a moment.
    const double position = m_player.currentPosition();
    Q_EMIT timeText(ClockText(position));
    const double duration = m_player.duration();
    if (duration > 0 && !m_seekDragging) {
        const double left = seek::KnobFor(position, duration);
        Q_EMIT seekKnobLeft(left);
        Q_EMIT seekFillWidth(left);
    }
    if (m_lyrics.visible && m_lyrics.visible())
        Q_EMIT lyricStep(m_state.LyricOffset + position);
}

void PlaybackMonitor::onReady() {
    m_timer.stop();
    // No sound output: every row would fail the same way, so none is marked,
    // retried or skipped; the user is told what is wrong instead.
    if (m_player.audioOutputFailed()) {
        m_retryCount = 0;
        Q_EMIT statusText(QStringLiteral("无法打开音频设备：") + m_player.lastError());
        return;
    }
    m_list.setItemState(m_state.CurrentIndex, RowFailed);
    if (m_retryCount >= 3) {
        if (!editorOpen()) {
            m_retryCount = 0;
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
