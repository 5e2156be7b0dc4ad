#include "lyrics/frmLrc.h"

#include "lyrics/LyricTextBox.h"
#include "lyrics/LyricsLoader.h"
#include "mediainfo/MediaInfo.h"
#include "platform/MediaPlayer.h"
#include "platform/picture/PictureElement.h"
#include "playlist/PathNames.h"
#include "skin/SecondaryFrame.h"

namespace vireon {

frmLrc::frmLrc(SharedState &state, MediaPlayer &player, std::function<bool()> monitorRunning,
               LyricsSettings settings, CodePage codePage, Downloads &downloads, Shell &shell,
               const Skin &skin, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), m_state(state), m_player(player),
      m_monitorRunning(std::move(monitorRunning)), m_settings(std::move(settings)),
      m_codePage(std::move(codePage)), m_shell(shell),
      m_frame(new SecondaryFrame(FrameKind::Lyrics, *this, mainWindow, state, skin)) {
    setWindowTitle(QStringLiteral("歌词"));
    m_loader =
        new LyricsLoader(m_store, downloads, m_settings.programHome, m_settings.lyricsHost, m_codePage, this);
    resize(TwipsRect(0, 0, 4020, 5400).size());
    buildControls();

    connect(&m_store, &LyricStore::scrolled, this, &frmLrc::rebuildPage);
    connect(m_loader, &LyricsLoader::loaded, this, &frmLrc::lyricsLoaded);
    connect(m_loader, &LyricsLoader::status, this, &frmLrc::showStatus);
    connect(m_Text2, &LyricTextBox::keyDown, this, &frmLrc::OffsetKey);
    connect(m_Text2, &LyricTextBox::doubleClicked, this, &frmLrc::OpenEditor);
    connect(m_Text3, &LyricEditorBox::stampRequested, this, &frmLrc::StampCurrentLine);
    connect(m_Text3, &LyricEditorBox::doubleClicked, this, &frmLrc::SaveEditor);
    connect(m_frame, &SecondaryFrame::laidOut, this, &frmLrc::placeCurrentLine);

    // The monitor's 333 ms tick alone would show a line up to a third of a
    // second late.
    m_lineTimer.setSingleShot(true);
    m_lineTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_lineTimer, &QTimer::timeout, this, &frmLrc::lineDue);
    // A pause, a stop or a new media: the next playing tick arms it again.
    connect(&m_player, &MediaPlayer::playStateChanged, this, [this](int playState) {
        if (playState != MediaPlayer::Playing)
            m_lineTimer.stop();
    });
}

frmLrc::~frmLrc() = default;

void frmLrc::setVisible(bool visible) {
    if (visible && !m_loadedOnce) {
        m_loadedOnce = true;
        Load();
    }
    QWidget::setVisible(visible);
}

// Docked at the right of the main window, Docked(1) set.
void frmLrc::Load() { m_frame->placeAtLoad(); }

PictureElement *frmLrc::T1() const { return m_frame->T1(); }

bool frmLrc::editorOpen() const { return !m_Text3->isHidden(); }

void frmLrc::hideEditor() { m_Text3->hide(); }

QString frmLrc::loadedPath() const { return m_loader->loadedPath(); }

void frmLrc::trackStarted() {
    m_loader->trackStarted();
    m_store.clear();
    m_lineTimer.stop();
    m_statusShown = false;
    m_Text1->setLines(QString());
    m_Text2->setLines(QString());
}

void frmLrc::lyricStep(double clock) {
    if (!isVisible()) {
        m_lineTimer.stop();
        return;
    }
    if (m_store.isEmpty()) {
        if (!m_statusShown) {
            m_Text1->setLines(QString());
            m_Text2->setLines(m_state.CurrentTitle);
        }
        if (!m_loader->LoadLyrics(query()))
            return;
    }
    if (const auto text = LyricStep(m_store, clock))
        m_Text2->setLines(*text);
    armLineTimer(clock);
}

void frmLrc::armLineTimer(double clock) {
    const auto next = m_store.nextTimeAfter(ClockMs(clock));
    if (!next || !isVisible() || m_player.playState() != MediaPlayer::Playing) {
        m_lineTimer.stop();
        return;
    }
    // A position that creeps up to a line (or stalls just before it) is
    // asked again every few milliseconds, never in a busy loop.
    m_lineTimer.start(int(std::clamp<qint64>(*next - ClockMs(clock), 4, 24 * 3600 * 1000)));
}

void frmLrc::lineDue() {
    if (m_player.playState() != MediaPlayer::Playing)
        return; // the next tick after a resume arms it again
    lyricStep(m_player.currentPosition() + m_state.LyricOffset);
}

void frmLrc::OffsetKey(int key) {
    if (key == Qt::Key_Down)
        m_state.LyricOffset += 0.5;
    else if (key == Qt::Key_Up)
        m_state.LyricOffset -= 0.5;
    else
        return;
    // + 0.0 turns a negative zero into "0.0".
    m_Text2->setLines(QString::number(m_state.LyricOffset + 0.0, 'f', 1) + QStringLiteral(" 秒"));
    if (!m_store.isEmpty())
        armLineTimer(m_player.currentPosition() + m_state.LyricOffset);
}

void frmLrc::lyricsLoaded() {
    if (!m_laidOutOnce) {
        m_laidOutOnce = true;
        resize(TwipsToPx(4020), height());
    }
    rebuildPage();
}

void frmLrc::showStatus(const QString &text) {
    m_statusShown = true;
    m_Text2->setLines(text);
}

void frmLrc::rebuildPage() {
    const int current = m_store.currentIndex();
    // Before any line, the first ten entries: the blank lead and the first five lines.
    const LyricPage page = PageAround(m_store, current < 0 ? 4 : current);
    m_Text1->setLines(page.text);
    placeCurrentLine();
}

LyricsQuery frmLrc::query() const {
    return LyricsQuery{m_settings.programHome,
                       m_state.CurrentFolder.trimmed(),
                       m_state.CurrentTitle.trimmed(),
                       m_player.URL(),
                       trackArtist(),
                       m_player.mediaName()};
}

// Local MP3 and ASF files: our own tag readers, as the playlist does, since
// the player decodes legacy ID3 texts as Latin-1. Read once per track.
QString frmLrc::trackArtist() const {
    const QString url = m_player.URL();
    if (url != m_artistPath) {
        m_artistPath = url;
        m_artist.clear();
        if (!HasScheme(url) && (IsMediaFile(url) & (MediaMp3 | MediaAsf))) {
            TrackInfo info;
            info.Path = url;
            if (ReadMediaInfo(info, m_codePage))
                m_artist = info.Artist;
        }
    }
    return m_artist.isEmpty() ? m_player.getItemInfo(QStringLiteral("Author")) : m_artist;
}

void frmLrc::hideEvent(QHideEvent *) { m_lineTimer.stop(); }

} // namespace vireon
