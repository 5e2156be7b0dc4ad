// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyrics/LyricsWindow.h"

#include "list/PathNames.h"
#include "lyrics/Lrclib.h"
#include "lyrics/LyricTextBox.h"
#include "lyrics/LyricsLoader.h"
#include "platform/MediaPlayer.h"
#include "platform/picture/PictureElement.h"
#include "playback/TrackTags.h"
#include "skin/SecondaryFrame.h"

namespace vireon {

LyricsWindow::LyricsWindow(SharedState &state, MediaPlayer &player, const TrackTags &tags,
                           std::function<bool()> monitorRunning, LyricsSettings settings, CodePage codePage,
                           Downloads &downloads, Shell &shell, const Skin &skin, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), m_state(state), m_player(player),
      m_monitorRunning(std::move(monitorRunning)), m_settings(std::move(settings)),
      m_codePage(std::move(codePage)), m_shell(shell),
      m_frame(new SecondaryFrame(FrameKind::Lyrics, *this, mainWindow, state, skin)), m_tags(tags) {
    setWindowTitle(tr("歌词"));
    const QString homePage =
        m_settings.homePage.trimmed().isEmpty() ? QStringLiteral(VIREON_HOME_PAGE) : m_settings.homePage;
    m_loader = new LyricsLoader(
        m_store, downloads, m_settings.programHome, m_settings.lyricsHost, m_codePage,
        m_settings.cacheFolder.isEmpty() ? m_settings.programHome : m_settings.cacheFolder,
        LrclibService{m_settings.lrclib, LrclibUserAgent(QStringLiteral(VIREON_VERSION), homePage)}, this);
    resize(TwipsRect(0, 0, 4020, 5400).size());
    buildControls();

    connect(&m_store, &LyricStore::scrolled, this, &LyricsWindow::rebuildPage);
    connect(m_loader, &LyricsLoader::loaded, this, &LyricsWindow::lyricsLoaded);
    connect(m_loader, &LyricsLoader::status, this, &LyricsWindow::showStatus);
    connect(m_currentLineBox, &LyricTextBox::keyDown, this, &LyricsWindow::OffsetKey);
    connect(m_currentLineBox, &LyricTextBox::doubleClicked, this, &LyricsWindow::OpenEditor);
    connect(m_editorBox, &LyricEditorBox::stampRequested, this, &LyricsWindow::StampCurrentLine);
    connect(m_editorBox, &LyricEditorBox::doubleClicked, this, &LyricsWindow::SaveEditor);
    connect(m_frame, &SecondaryFrame::laidOut, this, &LyricsWindow::placeCurrentLine);

    // The monitor's 333 ms tick alone would show a line up to a third of a
    // second late.
    m_lineTimer.setSingleShot(true);
    m_lineTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_lineTimer, &QTimer::timeout, this, &LyricsWindow::lineDue);
    // A pause, a stop or a new media: the next playing tick arms it again.
    connect(&m_player, &MediaPlayer::playStateChanged, this, [this](int playState) {
        if (playState != MediaPlayer::Playing)
            m_lineTimer.stop();
    });
}

LyricsWindow::~LyricsWindow() = default;

void LyricsWindow::setVisible(bool visible) {
    if (visible && !m_loadedOnce) {
        m_loadedOnce = true;
        Load();
    }
    QWidget::setVisible(visible);
}

// Docked at the right of the main window, Docked(1) set.
void LyricsWindow::Load() { m_frame->placeAtLoad(); }

PictureElement *LyricsWindow::closeButton() const { return m_frame->closeButton(); }

bool LyricsWindow::editorOpen() const { return !m_editorBox->isHidden(); }

void LyricsWindow::hideEditor() { m_editorBox->hide(); }

QString LyricsWindow::loadedPath() const { return m_loader->loadedPath(); }

void LyricsWindow::trackStarted() {
    m_loader->trackStarted();
    m_store.clear();
    m_lineTimer.stop();
    m_statusShown = false;
    m_linesBox->setLines(QString());
    m_currentLineBox->setLines(QString());
}

void LyricsWindow::lyricStep(double clock) {
    if (!isVisible()) {
        m_lineTimer.stop();
        return;
    }
    if (m_store.isEmpty()) {
        if (!m_statusShown) {
            m_linesBox->setLines(QString());
            m_currentLineBox->setLines(m_state.CurrentTitle);
        }
        // Our own readers' tags of a local MP3 or ASF file come in just after
        // the track starts: the lookup waits for them, so it asks by the
        // track's title rather than by what the row showed before.
        if (m_tags.path() == m_player.URL() && !m_tags.ready())
            return;
        if (!m_loader->LoadLyrics(query()))
            return;
    }
    if (m_store.isPlain()) {
        if (const auto text = PlainStep(m_store, clock, m_player.duration()))
            m_currentLineBox->setLines(*text);
        return;
    }
    if (const auto text = LyricStep(m_store, clock))
        m_currentLineBox->setLines(*text);
    armLineTimer(clock);
}

void LyricsWindow::armLineTimer(double clock) {
    const auto next = m_store.nextTimeAfter(ClockMs(clock));
    if (!next || !isVisible() || m_player.playState() != MediaPlayer::Playing) {
        m_lineTimer.stop();
        return;
    }
    // A position that creeps up to a line (or stalls just before it) is
    // asked again every few milliseconds, never in a busy loop.
    m_lineTimer.start(int(std::clamp<qint64>(*next - ClockMs(clock), 4, 24 * 3600 * 1000)));
}

void LyricsWindow::lineDue() {
    if (m_player.playState() != MediaPlayer::Playing)
        return; // the next tick after a resume arms it again
    lyricStep(m_player.currentPosition() + m_state.LyricOffset);
}

void LyricsWindow::OffsetKey(int key) {
    if (key == Qt::Key_Down)
        m_state.LyricOffset += 0.5;
    else if (key == Qt::Key_Up)
        m_state.LyricOffset -= 0.5;
    else
        return;
    // + 0.0 turns a negative zero into "0.0".
    m_currentLineBox->setLines(QString::number(m_state.LyricOffset + 0.0, 'f', 1) + tr(" 秒"));
    if (!m_store.isEmpty())
        armLineTimer(m_player.currentPosition() + m_state.LyricOffset);
}

void LyricsWindow::lyricsLoaded() {
    if (!m_laidOutOnce) {
        m_laidOutOnce = true;
        resize(TwipsToPx(4020), height());
    }
    rebuildPage();
}

void LyricsWindow::showStatus(const QString &text) {
    m_statusShown = true;
    m_currentLineBox->setLines(text);
}

void LyricsWindow::rebuildPage() {
    const int current = m_store.currentIndex();
    // Before any line, the first ten entries: the blank lead and the first five lines.
    const LyricPage page = PageAround(m_store, current < 0 ? 4 : current);
    m_linesBox->setLines(page.text);
    placeCurrentLine();
}

LyricsQuery LyricsWindow::query() const {
    const auto [artist, album] = trackTags();
    LyricsQuery q{m_settings.programHome,
                  m_state.CurrentFolder.trimmed(),
                  m_state.CurrentTitle.trimmed(),
                  m_player.URL(),
                  artist,
                  m_player.mediaName()};
    q.album = album;
    q.durationSeconds = m_player.duration();
    q.tagTitle = TrackTags::ReadsOwnTags(m_player.URL())
                     ? (m_tags.haveOwn() ? m_tags.tags().title : QString())
                     : m_player.title();
    return q;
}

// Local MP3 and ASF files: our own readers' artist and album (read once per
// track, off the UI thread, by the playing track's tags), since the player
// decodes legacy ID3 texts as Latin-1.
QPair<QString, QString> LyricsWindow::trackTags() const {
    const bool own = m_tags.haveOwn() && m_tags.path() == m_player.URL();
    const QString artist = own ? m_tags.tags().artist : QString();
    const QString album = own ? m_tags.tags().album : QString();
    return {artist.isEmpty() ? m_player.artist() : artist, album.isEmpty() ? m_player.album() : album};
}

void LyricsWindow::hideEvent(QHideEvent *) { m_lineTimer.stop(); }

} // namespace vireon
