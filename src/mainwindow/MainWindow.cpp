// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/MainWindow.h"

#include "core/Logging.h"
#include "core/Sliders.h"
#include "core/Twips.h"
#include "mainwindow/Knob.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/PopupMenus.h"
#include "platform/ListControl.h"
#include "platform/MediaPlayer.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/picture/PictureElement.h"
#include "playback/Transport.h"
#include "skin/DefaultSkin.h"
#include "skin/Skin.h"
#include "skin/WindowDocking.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace vireon {

namespace {

// Builds the main window from skin pictures placed in twips, shows what the transport and the
// player report, and takes the playlist, lyrics and library windows along when it is moved,
// hidden, restored or closed. The constructor makes the widgets before it wires them, since the
// wiring uses their pointers. setWindows has to come before the first show, or the playlist does
// not open with the window. Hide and minimise events fill m_hiddenWithMain, show and restore
// events empty it. Once Shutdown has set m_shutDown, neither does anything.
QLabel *MakeLabel(QWidget *parent, const QString &text, QColor colour, double left, double top) {
    auto *label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->adjustSize(); // auto-sized
    label->move(TwipsToPx(left), TwipsToPx(top));
    return label;
}

} // namespace

MainWindow::MainWindow(SharedState &state, Transport &transport, MediaPlayer &player, PopupMenus &menu,
                       Dialogs &dialogs, Shell &shell, const Skin &skin, MainWindowSettings settings,
                       QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_state(state), m_transport(transport),
      m_skin(skin), m_player(player), m_menu(menu), m_dialogs(dialogs), m_shell(shell),
      m_settings(std::move(settings)) {
    setWindowTitle(QStringLiteral("Vireon ver1.0"));
    setWindowIcon(QIcon(skin::ProgramMark(64)));
    setAttribute(Qt::WA_TranslucentBackground);
    move(TwipsToPx(4320), TwipsToPx(1020));
    resize(TwipsRect(0, 0, 4500, 1920).size());
    buildControls();
    buildButtons();
    buildSliders();
    wireButtons();
    wireSliders();
    wireTransport();
    wireKeys();
}

MainWindow::~MainWindow() = default;

// Null is allowed for a window that does not exist: the code here tests each pointer before using
// it.
void MainWindow::setWindows(PlaylistInterface *list, LyricsInterface *lyrics, LibraryInterface *library) {
    m_listWindow = list;
    m_lyrics = lyrics;
    m_library = library;
}

void MainWindow::buildControls() {
    // Made first, so it lies beneath everything else: sibling widgets stack in the order they are
    // created.
    m_background = new PictureElement(this);
    // The geometry comes before the picture, because the skin is asked for a picture of the
    // element's size.
    m_background->setTwipsGeometry(0, 0, 4500, 1920);
    m_background->setPicture(m_skin.MainBackground(m_background->size()));

    m_aboutIcon = new PictureElement(this);
    m_aboutIcon->setTwipsGeometry(75, 50, 240, 240);
    m_aboutIcon->setPicture(m_skin.AboutIcon(m_aboutIcon->size()));
    m_aboutIcon->setToolTip(tr("关于"));
    m_aboutIcon->setCursor(Qt::PointingHandCursor);

    m_libraryLabel = MakeLabel(this, tr("乐库"), QColor(192, 255, 192), 240, 440);
    m_lyricsLabel = MakeLabel(this, tr("歌词"), QColor(192, 255, 192), 720, 440);
    for (QLabel *l : {m_libraryLabel, m_lyricsLabel})
        l->setCursor(Qt::PointingHandCursor);
    m_downloadsLabel = MakeLabel(this, tr("下载管理"), QColor(192, 255, 192), 1200, 440);
    // A child hidden explicitly stays hidden when its parent is shown, so this label does not
    // appear with the window.
    m_downloadsLabel->hide();

    m_searchBox = new QLineEdit(this);
    m_searchBox->setFrame(false);
    m_searchBox->setGeometry(TwipsRect(2230, 420, 1800, 220));
    m_searchBox->setTextMargins(2, 0, 0, 0);

    m_timeLabel = MakeLabel(this, QStringLiteral("00:00"), QColor(255, 255, 0), 200, 840);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel = MakeLabel(this, QStringLiteral("Vireon"), QColor(192, 255, 255), 960, 840);
    // A fixed box replaces the automatic size, so a long status text cannot widen the label. It
    // ends at 960 + 3420 = 4380, inside the window's 4500.
    m_statusLabel->setGeometry(TwipsRect(960, 840, 3420, 180));
}

void MainWindow::buildButtons() {
    for (const MainButtonSpec &b : kMainButtons) {
        auto *button = new SkinButton(m_skin, this);
        button->setTwipsGeometry(b.left, b.top, b.width, b.height);
        // Buttons 9 and 11 have no tooltip. The others are marked for translation in this class's
        // context, which is where tr() looks them up.
        if (b.tooltip)
            button->setToolTip(tr(b.tooltip));
        button->setFaces(MainButtonFaces(b.index));
        // Keyed by the table's index, not by its row: the play button stands in the sixth row but
        // is m_buttons[2]. Indexes 3 and 7 have no button, so button(3) returns null; 3 only names
        // the pause faces.
        m_buttons[b.index] = button;
    }
    // While playing, the play button shows the pause faces.
    m_buttons[int(Button::PlayPause)]->setToggledFaces(MainButtonFaces(3));

    m_playlistButton = new SkinButton(m_skin, this);
    m_playlistButton->setTwipsGeometry(4130, 1500, 315, 315);
    m_playlistButton->setToolTip(tr("播放列表"));
    m_playlistButton->setFaces(ListButtonFaces(false));
    m_playlistButton->setToggledFaces(ListButtonFaces(true));

    // The order switch lies below the window's bottom edge, so it stays
    // sequential.
    m_orderSwitch = new SkinButton(m_skin, this);
    m_orderSwitch->setTwipsGeometry(3600, 2400, 555, 225);
    m_orderSwitch->setToolTip(tr("顺序/随机"));
    m_orderSwitch->setFaces(OrderSwitchFaces(false));
    m_orderSwitch->setToggledFaces(OrderSwitchFaces(true));
    // The toggled faces stand for random order, hence the negation.
    m_orderSwitch->setToggled(!m_transport.sequentialOrder());
}

void MainWindow::buildSliders() {
    m_seekFill = new PictureElement(this);
    m_seekFill->setStretch(true);
    m_seekFill->setPicture(m_skin.FillBar(false));
    m_seekFill->setTwipsGeometry(270, 1245, 135, 45);
    m_volumeFill = new PictureElement(this);
    m_volumeFill->setStretch(true);
    m_volumeFill->setPicture(m_skin.FillBar(true));
    m_volumeFill->setTwipsGeometry(2385, 1635, 615, 45);

    // Above the fill bar, below the knob; it shows nothing, the background
    // draws the groove.
    m_seekBar = new PictureElement(this);
    // The knob's left edge travels kSpan and the knob is 300 wide, so at the far right it ends at
    // kLeft + kSpan + 300. The bar reaches just that far and takes clicks along the whole run.
    m_seekBar->setTwipsGeometry(seek::kLeft, 1200, seek::kSpan + 300, 150);
    m_seekKnob = new Knob(&seek::DragKnob, m_skin, KnobFaces(false), this);
    m_seekKnob->setTwipsGeometry(240, 1200, 300, 150);
    m_volumeKnob = new Knob(&volume::DragKnob, m_skin, KnobFaces(true), this);
    m_volumeKnob->setTwipsGeometry(2880, 1560, 180, 195);
    // size() holds the knob's real size only after the geometry is set. The face is 3 pixels lower
    // than the knob itself.
    m_volumeKnob->setFaceSize(m_volumeKnob->size() - QSize(0, 3));
    m_volumeKnob->setToolTip(tr("音量控制"));
}

// Defined here because the header only declares Knob, and turning a Knob pointer into a SkinButton
// pointer needs the full class.
SkinButton *MainWindow::seekKnob() const { return m_seekKnob; }
SkinButton *MainWindow::volumeKnob() const { return m_volumeKnob; }

void MainWindow::Load(const QString &programHome) {
    // Each step runs even when an earlier one failed.
    QDir home(programHome);
    // mkpath also succeeds when the folder is already there, so this can run at every start. A
    // failure is not reported.
    home.mkpath(QStringLiteral("Download"));
    home.mkpath(QStringLiteral("Lrc"));
    resize(TwipsRect(0, 0, 4500, 1920).size());
    QPalette pal = m_searchBox->palette();
    pal.setColor(QPalette::Base, QColor(191, 221, 245));
    pal.setColor(QPalette::Text, QColor(128, 128, 128));
    m_searchBox->setPalette(pal);
    // The prompt is real text, not a placeholder: searchBox()->text() returns it until something
    // replaces it.
    m_searchBox->setText(tr("输入歌名、歌手..."));
}

// The playlist window shows with the main window at start-up; Qt sends no
// resize on restore, so the first show counts too.
void MainWindow::showPlaylist() {
    // A resize that arrives before the window is visible ends here; showEvent then makes the call
    // that counts.
    if (!m_listWindow || m_shutDown || isMinimized() || !isVisible())
        return;
    m_listWindow->ensureLoaded();
    m_listWindow->window()->show();
    showPlaylistButton();
}

void MainWindow::showPlaylistButton() {
    // Reads the list window's actual visibility, so it has to be called after the window was shown
    // or hidden.
    m_playlistButton->setToggled(m_listWindow && m_listWindow->window()->isVisible());
}

QList<QWidget *> MainWindow::secondaryWindows() const {
    QList<QWidget *> windows;
    if (m_listWindow)
        windows << m_listWindow->window();
    if (m_lyrics)
        windows << m_lyrics->window();
    if (m_library)
        windows << m_library->window();
    return windows;
}

// Minimised or hidden (the tray), the player leaves no window behind; what
// was shown comes back with the main window, and what was not stays hidden.
void MainWindow::hideWithMainWindow() {
    if (m_shutDown)
        return;
    // Minimising can bring a state change and a hide event in turn. With playlist and lyrics open,
    // the first pass notes and hides both; the second finds nothing visible and keeps the list as
    // it is.
    for (QWidget *w : secondaryWindows())
        if (w->isVisible() && !m_hiddenWithMain.contains(w)) {
            m_hiddenWithMain << w;
            w->hide();
        }
}

void MainWindow::bringBackHidden() {
    // A window shown while still minimised waits: the list is kept until the state change that
    // restores it.
    if (m_shutDown || isMinimized() || !isVisible())
        return;
    // The list is emptied before any window is shown, so a call that arrives meanwhile does not
    // show them a second time.
    const QList<QWidget *> windows = std::exchange(m_hiddenWithMain, {});
    for (QWidget *w : windows) {
        if (w == (m_listWindow ? m_listWindow->window() : nullptr))
            m_listWindow->ensureLoaded();
        w->show();
    }
    placeDocked();
    showPlaylistButton();
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Only until the first show; later resizes must not reopen a playlist the user has closed.
    if (!m_shownOnce)
        showPlaylist();
}

void MainWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        showPlaylist();
    }
    // Needed on the first show too: with nothing to bring back, it still puts the docked windows
    // in place and sets the playlist button.
    bringBackHidden();
}

void MainWindow::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    hideWithMainWindow();
}

void MainWindow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // The event comes after the state has changed, so isMinimized() already tells the new one.
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized())
        hideWithMainWindow();
    else
        bringBackHidden();
}

void MainWindow::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    placeDocked();
}

// Docked windows follow the main window, however it moved.
void MainWindow::placeDocked() {
    FollowMainWindow(m_state, *this,
                     {m_listWindow ? m_listWindow->window() : nullptr,
                      m_lyrics ? m_lyrics->window() : nullptr, m_library ? m_library->window() : nullptr});
}

void MainWindow::closeEvent(QCloseEvent *event) {
    // The close is accepted even when the playlist could not be saved; the user has seen the
    // message by then.
    Shutdown(CloseReason::User);
    event->accept();
}

bool MainWindow::Shutdown(CloseReason reason) {
    if (m_shutDown)
        return m_savedAtShutdown;
    // Set before anything else: the message box and the closing windows can bring further events,
    // and a nested close must not start a second run. hideEvent also does nothing from here on.
    m_shutDown = true;
    m_transport.monitor().tickTimer().stop();
    QString error;
    if (m_listWindow && !m_listWindow->SavePlaylistFile(&error)) {
        // Stored before the box opens, so a nested call returns the right result. Without a list
        // window the result stays true.
        m_savedAtShutdown = false;
        const QString text = tr("播放列表保存失败：") + error;
        // A box at logout or on a signal would hold up the session's end.
        if (reason == CloseReason::User)
            m_dialogs.message(this, text);
        else
            qCCritical(lcMain).noquote() << text;
    }
    if (m_listWindow)
        m_listWindow->window()->close();
    if (m_library)
        m_library->window()->close();
    if (m_lyrics)
        m_lyrics->window()->close();
    hide();
    // Comes last, after the save attempt and with the windows closed, and is emitted once at most.
    Q_EMIT shutdownFinished();
    return m_savedAtShutdown;
}

void MainWindow::wireTransport() {
    PlaybackMonitor &monitor = m_transport.monitor();
    connect(&monitor, &PlaybackMonitor::statusText, m_statusLabel, &QLabel::setText);
    connect(&monitor, &PlaybackMonitor::timeText, this, [this](const QString &text) {
        // Two ticks in three bring the same second: nothing to lay out again.
        if (text == m_timeLabel->text())
            return;
        m_timeLabel->setText(text);
        // The label is in no layout, so a text that grows, say from 59:59 to 100:00, would be cut
        // without this.
        m_timeLabel->adjustSize();
    });
    connect(&monitor, &PlaybackMonitor::seekKnobLeft, m_seekKnob, &PictureElement::setTwipsLeft);
    connect(&monitor, &PlaybackMonitor::seekFillWidth, m_seekFill, &PictureElement::setTwipsWidth);
    // Whatever started the row (a double-click, next, MPRIS, the tray), the
    // button shows its playing face at once, as an activated row gives it;
    // then it follows the player, also when a track ends with nothing after
    // it (single play, the end of a sequential list).
    SkinButton *play = m_buttons[int(Button::PlayPause)];
    connect(&m_transport, &Transport::trackStarted, play, [play] { play->setToggled(true); });
    connect(&m_transport, &Transport::paused, play, [play] { play->setToggled(false); });
    connect(&m_transport, &Transport::stopped, this, &MainWindow::showStopped);
    // States other than these three leave the face as it is. The knob and the fill are not touched
    // here; showStopped resets them on the transport's own signal.
    connect(&m_player, &MediaPlayer::playStateChanged, play, [play](int state) {
        if (state == MediaPlayer::Playing)
            play->setToggled(true);
        else if (state == MediaPlayer::Stopped || state == MediaPlayer::Paused)
            play->setToggled(false);
    });
}

// The stop button's look: the play face, the knob and the fill back at the start.
void MainWindow::showStopped() {
    m_buttons[int(Button::PlayPause)]->setToggled(false);
    m_seekKnob->setTwipsLeft(seek::kLeft);
    m_seekFill->setTwipsWidth(seek::kResetFill);
}

} // namespace vireon
