#include "mainwindow/MainWindow.h"

#include "core/Logging.h"
#include "core/Sliders.h"
#include "core/Twips.h"
#include "mainwindow/Knob.h"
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

namespace vireon {

namespace {

struct ButtonSpec {
    int index;
    double left, top, width, height;
    const char *tooltip;
};

// The picture buttons of the main window, in twips.
const ButtonSpec kButtons[] = {
    {9, 4035, 400, 315, 240, nullptr},   {11, 3430, 100, 165, 165, nullptr},
    {10, 3780, 120, 165, 165, "最小化"}, {6, 4010, 100, 165, 165, "添加单个音乐文件"},
    {8, 4250, 100, 165, 165, "关闭"},    {2, 120, 1425, 465, 480, "播放"},
    {4, 620, 1500, 315, 330, "停止"},    {1, 1000, 1500, 345, 345, "上一首"},
    {5, 1440, 1500, 345, 345, "下一首"}, {0, 1800, 1500, 345, 345, "静音"},
};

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

// A hidden holder that only lends its picture to a visible element.
PictureElement *Holder(QWidget *parent, const QPixmap &picture) {
    auto *holder = new PictureElement(parent);
    holder->setPicture(picture);
    holder->hide();
    return holder;
}

} // namespace

MainWindow::MainWindow(SharedState &state, Transport &transport, MediaPlayer &player, PopupMenus &menu, Dialogs &dialogs,
                 Shell &shell, const Skin &skin, MainWindowSettings settings, QWidget *parent)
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
}

MainWindow::~MainWindow() = default;

void MainWindow::setWindows(PlaylistInterface *list, LyricsInterface *lyrics, LibraryInterface *library) {
    m_listWindow = list;
    m_lyrics = lyrics;
    m_library = library;
}

void MainWindow::buildControls() {
    m_background = new PictureElement(this);
    m_background->setTwipsGeometry(0, 0, 4500, 1920);
    m_background->setPicture(m_skin.MainBackground(m_background->size()));

    m_aboutIcon = new PictureElement(this);
    m_aboutIcon->setTwipsGeometry(75, 50, 240, 240);
    m_aboutIcon->setPicture(m_skin.AboutIcon(m_aboutIcon->size()));
    m_aboutIcon->setToolTip(QStringLiteral("关于"));
    m_aboutIcon->setCursor(Qt::PointingHandCursor);

    m_libraryLabel = MakeLabel(this, QStringLiteral("乐库"), QColor(192, 255, 192), 240, 440);
    m_lyricsLabel = MakeLabel(this, QStringLiteral("歌词"), QColor(192, 255, 192), 720, 440);
    for (QLabel *l : {m_libraryLabel, m_lyricsLabel})
        l->setCursor(Qt::PointingHandCursor);
    m_downloadsLabel = MakeLabel(this, QStringLiteral("下载管理"), QColor(192, 255, 192), 1200, 440);
    m_downloadsLabel->hide();

    m_searchBox = new QLineEdit(this);
    m_searchBox->setFrame(false);
    m_searchBox->setGeometry(TwipsRect(2230, 420, 1800, 220));
    m_searchBox->setTextMargins(2, 0, 0, 0);

    m_timeLabel = MakeLabel(this, QStringLiteral("00:00"), QColor(255, 255, 0), 200, 840);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel = MakeLabel(this, QStringLiteral("Vireon"), QColor(192, 255, 255), 960, 840);
    m_statusLabel->setGeometry(TwipsRect(960, 840, 3420, 180));
}

void MainWindow::buildButtons() {
    for (const ButtonSpec &b : kButtons) {
        auto *button = new PictureElement(this);
        button->setTwipsGeometry(b.left, b.top, b.width, b.height);
        if (b.tooltip)
            button->setToolTip(QString::fromUtf8(b.tooltip));
        m_buttons[b.index] = button;
    }
    for (int index : m_buttons.keys() + QList<int>{3}) {
        const QSize size = m_buttons.value(index == 3 ? 2 : index)->size();
        m_normalFaces[index] = Holder(this, m_skin.ButtonFace(index, Face::Normal, size));
        m_pressedFaces[index] =
            unpaintedHolder([this, index, size] { return m_skin.ButtonFace(index, Face::Pressed, size); });
        m_hoverFaces[index] =
            unpaintedHolder([this, index, size] { return m_skin.ButtonFace(index, Face::Hover, size); });
    }
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
        it.value()->copyPictureFrom(*m_normalFaces[it.key()]);

    m_playlistButton = new PictureElement(this);
    m_playlistButton->setTwipsGeometry(4130, 1500, 315, 315);
    m_playlistButton->setToolTip(QStringLiteral("播放列表"));
    const Face faces[] = {Face::Normal, Face::Pressed, Face::Hover};
    for (int i = 0; i < 3; ++i) {
        const QSize size = m_playlistButton->size();
        m_showListFaces[i] =
            unpaintedHolder([this, f = faces[i], size] { return m_skin.ListButtonFace(false, f, size); });
        m_hideListFaces[i] =
            unpaintedHolder([this, f = faces[i], size] { return m_skin.ListButtonFace(true, f, size); });
    }
    m_playlistButton->copyPictureFrom(face(m_showListFaces[0]));

    // The order switch lies below the window's bottom edge, so it stays
    // sequential.
    m_orderSwitch = new PictureElement(this);
    m_orderSwitch->setTwipsGeometry(3600, 2400, 555, 225);
    m_orderSwitch->setToolTip(QStringLiteral("顺序/随机"));
    m_randomFace = Holder(this, m_skin.OrderSwitchFace(true, m_orderSwitch->size()));
    m_sequentialFace = Holder(this, m_skin.OrderSwitchFace(false, m_orderSwitch->size()));
    m_orderSwitch->copyPictureFrom(m_transport.sequentialOrder() ? *m_sequentialFace : *m_randomFace);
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

    const Face faces[] = {Face::Normal, Face::Pressed, Face::Hover};
    m_seekKnob = new Knob(&seek::DragKnob, this);
    m_seekKnobFaces[0] = m_seekKnob;
    m_seekKnobFaces[0]->setTwipsGeometry(240, 1200, 300, 150);
    m_volumeKnob = new Knob(&volume::DragKnob, this);
    m_volumeKnobFaces[0] = m_volumeKnob;
    m_volumeKnobFaces[0]->setTwipsGeometry(2880, 1560, 180, 195);
    m_volumeKnobFaces[0]->setToolTip(QStringLiteral("音量控制"));
    const QSize seekSize = m_seekKnobFaces[0]->size(), volumeSize = m_volumeKnobFaces[0]->size() - QSize(0, 3);
    m_seekKnobFaces[1] = Holder(this, m_skin.KnobFace(false, Face::Normal, seekSize));
    m_volumeKnobFaces[1] = Holder(this, m_skin.KnobFace(true, Face::Normal, volumeSize));
    for (int i = 2; i <= 3; ++i) {
        m_seekKnobFaces[i] = unpaintedHolder(
            [this, f = faces[i - 1], seekSize] { return m_skin.KnobFace(false, f, seekSize); });
        m_volumeKnobFaces[i] = unpaintedHolder(
            [this, f = faces[i - 1], volumeSize] { return m_skin.KnobFace(true, f, volumeSize); });
    }
    m_seekKnobFaces[0]->copyPictureFrom(*m_seekKnobFaces[1]);
    m_volumeKnobFaces[0]->copyPictureFrom(*m_volumeKnobFaces[1]);
}

// The pressed and hover faces are painted on the first press or hover: none
// of them shows in the first frame.
PictureElement *MainWindow::unpaintedHolder(std::function<QPixmap()> paint) {
    PictureElement *holder = Holder(this, QPixmap());
    m_unpainted.insert(holder, std::move(paint));
    return holder;
}

PictureElement &MainWindow::face(PictureElement *holder) const {
    if (auto it = m_unpainted.find(holder); it != m_unpainted.end()) {
        holder->setPicture(it.value()());
        m_unpainted.erase(it);
    }
    return *holder;
}

PictureElement *MainWindow::seekKnob() const { return m_seekKnob; }
PictureElement *MainWindow::volumeKnob() const { return m_volumeKnob; }

PictureElement *MainWindow::holder(char set, int index) const {
    switch (set) {
    case '2':
        return m_normalFaces.value(index);
    case '3':
        return m_pressedFaces.contains(index) ? &face(m_pressedFaces.value(index)) : nullptr;
    case '4':
        return m_hoverFaces.contains(index) ? &face(m_hoverFaces.value(index)) : nullptr;
    default:
        return nullptr;
    }
}

void MainWindow::Load(const QString &programHome) {
    // Each step runs even when an earlier one failed.
    QDir home(programHome);
    home.mkpath(QStringLiteral("Download"));
    home.mkpath(QStringLiteral("Lrc"));
    resize(TwipsRect(0, 0, 4500, 1920).size());
    QPalette pal = m_searchBox->palette();
    pal.setColor(QPalette::Base, QColor(191, 221, 245));
    pal.setColor(QPalette::Text, QColor(128, 128, 128));
    m_searchBox->setPalette(pal);
    m_searchBox->setText(QStringLiteral("输入歌名、歌手..."));
    for (int i = 0; i < m_menu.modeActions().size() && i < 5; ++i)
        if (m_menu.modeActions()[i]->isChecked())
            m_state.PlayMode = static_cast<PlayMode>(i);
}

// The playlist window shows with the main window and again after every
// restore; Qt sends no resize on restore, so show and state changes count too.
void MainWindow::showPlaylist() {
    if (!m_listWindow || m_shutDown || isMinimized() || !isVisible())
        return;
    m_listWindow->ensureLoaded();
    m_listWindow->window()->show();
    m_playlistButton->copyPictureFrom(face(m_hideListFaces[0]));
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    showPlaylist();
}

void MainWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    showPlaylist();
}

void MainWindow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        showPlaylist();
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
    Shutdown(CloseReason::User);
    event->accept();
}

bool MainWindow::Shutdown(CloseReason reason) {
    if (m_shutDown)
        return m_savedAtShutdown;
    m_shutDown = true;
    m_transport.monitor().tickTimer().stop();
    QString error;
    if (m_listWindow && !m_listWindow->SavePlaylistFile(&error)) {
        m_savedAtShutdown = false;
        const QString text = QStringLiteral("播放列表保存失败：") + error;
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
        m_timeLabel->adjustSize();
    });
    connect(&monitor, &PlaybackMonitor::seekKnobLeft, m_seekKnobFaces[0], &PictureElement::setTwipsLeft);
    connect(&monitor, &PlaybackMonitor::seekFillWidth, m_seekFill, &PictureElement::setTwipsWidth);
    // Whatever started the row (a double-click, next, MPRIS, the tray), the
    // button shows its playing face, as an activated row gives it.
    connect(&m_transport, &Transport::trackStarted, this, [this] { m_buttons[2]->copyPictureFrom(*m_normalFaces[3]); });
    connect(&m_transport, &Transport::paused, this, [this] { m_buttons[2]->copyPictureFrom(*m_normalFaces[2]); });
    connect(&m_transport, &Transport::stopped, this, &MainWindow::showStopped);
}

// The stop button's look: the play face, the knob and the fill back at the start.
void MainWindow::showStopped() {
    m_buttons[2]->copyPictureFrom(*m_normalFaces[2]);
    m_seekKnobFaces[0]->setTwipsLeft(seek::kLeft);
    m_seekFill->setTwipsWidth(seek::kResetFill);
}

} // namespace vireon
