/*
 * Builds the main window from picture elements laid out in twips and connects it to the transport
 * and to the windows docked beside it. A visible element never paints its own states: hidden
 * holders keep one picture per state, and handlers copy the fitting one over, painting it first
 * through face() if it was deferred. Show, resize and restore events bring up the playlist window,
 * and moves carry the docked windows along. Playback signals set the texts, the seek slider and
 * the play button. Closing runs Shutdown, which saves the list before closing the other windows.
 */
#include "mainwindow/frmMain.h"

#include "core/Logging.h"
#include "core/Sliders.h"
#include "core/Twips.h"
#include "mainwindow/Knob.h"
#include "mainwindow/Menu.h"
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

// One row of the button table. The index is both the key in m_I1 and the value of frmMain::Button,
// so the two must agree; a null tooltip means none is set.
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

frmMain::frmMain(SharedState &state, Transport &transport, MediaPlayer &player, Menu &menu, Dialogs &dialogs,
                 Shell &shell, const Skin &skin, MainWindowSettings settings, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_state(state), m_transport(transport),
      m_skin(skin), m_player(player), m_menu(menu), m_dialogs(dialogs), m_shell(shell),
      m_settings(std::move(settings)) {
    setWindowTitle(QStringLiteral("Vireon ver1.0"));
    setWindowIcon(QIcon(skin::ProgramMark(64)));
    setAttribute(Qt::WA_TranslucentBackground);
    move(TwipsToPx(4320), TwipsToPx(1020));
    resize(TwipsRect(0, 0, 4500, 1920).size());
    // The wiring connects to elements that the build steps create, so all building comes first.
    // buildSliders also has to precede wireSliders, which dereferences both knobs.
    buildControls();
    buildButtons();
    buildSliders();
    wireButtons();
    wireSliders();
    wireTransport();
}

frmMain::~frmMain() = default;

// Keeps plain pointers and takes no ownership. Until this runs they are null, so code that uses
// these windows tests for that first.
void frmMain::setWindows(PlaylistWindow *list, LyricsWindow *lyrics, LibraryWindow *library) {
    m_listWindow = list;
    m_lyrics = lyrics;
    m_library = library;
}

void frmMain::buildControls() {
    // Created first so that it lies at the bottom: Qt stacks later siblings above earlier ones,
    // and the background covers the whole window.
    m_Image1 = new PictureElement(this);
    m_Image1->setTwipsGeometry(0, 0, 4500, 1920);
    m_Image1->setPicture(m_skin.MainBackground(m_Image1->size()));

    m_Image2 = new PictureElement(this);
    m_Image2->setTwipsGeometry(75, 50, 240, 240);
    m_Image2->setPicture(m_skin.AboutIcon(m_Image2->size()));
    m_Image2->setToolTip(QStringLiteral("关于"));
    m_Image2->setCursor(Qt::PointingHandCursor);

    m_labLine = MakeLabel(this, QStringLiteral("乐库"), QColor(192, 255, 192), 240, 440);
    m_labLrc = MakeLabel(this, QStringLiteral("歌词"), QColor(192, 255, 192), 720, 440);
    // These are plain labels without a clicked signal; eventFilter turns a left release on them
    // into a toggle.
    for (QLabel *l : {m_labLine, m_labLrc})
        l->setCursor(Qt::PointingHandCursor);
    m_labDown = MakeLabel(this, QStringLiteral("下载管理"), QColor(192, 255, 192), 1200, 440);
    m_labDown->hide();

    m_txtKey = new QLineEdit(this);
    m_txtKey->setFrame(false);
    m_txtKey->setGeometry(TwipsRect(2230, 420, 1800, 220));
    m_txtKey->setTextMargins(2, 0, 0, 0);

    m_Echo = MakeLabel(this, QStringLiteral("00:00"), QColor(255, 255, 0), 200, 840);
    m_Echo->setAlignment(Qt::AlignCenter);
    m_Echo1 = MakeLabel(this, QStringLiteral("Vireon"), QColor(192, 255, 255), 960, 840);
    // A fixed box replaces the automatic size, so a status text of any length leaves the layout
    // alone. It ends at 960 + 3420 = 4380 twips, inside the 4500 of the window.
    m_Echo1->setGeometry(TwipsRect(960, 840, 3420, 180));
}

void frmMain::buildButtons() {
    for (const ButtonSpec &b : kButtons) {
        auto *button = new PictureElement(this);
        button->setTwipsGeometry(b.left, b.top, b.width, b.height);
        if (b.tooltip)
            button->setToolTip(QString::fromUtf8(b.tooltip));
        m_I1[b.index] = button;
    }
    // Key 3 has faces but no button. It is what button 2 wears during playback, so it is painted
    // at the size of button 2.
    for (int index : m_I1.keys() + QList<int>{3}) {
        const QSize size = m_I1.value(index == 3 ? 2 : index)->size();
        m_I2[index] = Holder(this, m_skin.ButtonFace(index, Face::Normal, size));
        // The size is captured by value because the painter runs long after this loop has ended.
        m_I3[index] =
            unpaintedHolder([this, index, size] { return m_skin.ButtonFace(index, Face::Pressed, size); });
        m_I4[index] =
            unpaintedHolder([this, index, size] { return m_skin.ButtonFace(index, Face::Hover, size); });
    }
    // The buttons have no picture until here. Every key of m_I1 got a normal holder in the loop
    // above, so the lookup cannot miss.
    for (auto it = m_I1.begin(); it != m_I1.end(); ++it)
        it.value()->copyPictureFrom(*m_I2[it.key()]);

    m_list = new PictureElement(this);
    m_list->setTwipsGeometry(4130, 1500, 315, 315);
    m_list->setToolTip(QStringLiteral("播放列表"));
    const Face faces[] = {Face::Normal, Face::Pressed, Face::Hover};
    // Two sets of three faces: m_listShow is worn while the playlist window is hidden, m_listHide
    // while it is visible. Index 0 is normal, 1 pressed, 2 hover.
    for (int i = 0; i < 3; ++i) {
        const QSize size = m_list->size();
        m_listShow[i] =
            unpaintedHolder([this, f = faces[i], size] { return m_skin.ListButtonFace(false, f, size); });
        m_listHide[i] =
            unpaintedHolder([this, f = faces[i], size] { return m_skin.ListButtonFace(true, f, size); });
    }
    m_list->copyPictureFrom(face(m_listShow[0]));

    // The order switch lies below the window's bottom edge, so it stays
    // sequential.
    m_TTT = new PictureElement(this);
    m_TTT->setTwipsGeometry(3600, 2400, 555, 225);
    m_TTT->setToolTip(QStringLiteral("顺序/随机"));
    m_I5 = Holder(this, m_skin.OrderSwitchFace(true, m_TTT->size()));
    m_I6 = Holder(this, m_skin.OrderSwitchFace(false, m_TTT->size()));
    // m_I6 belongs to sequential order and m_I5 to the other one; the click handler in wireButtons
    // relies on the same pairing.
    m_TTT->copyPictureFrom(m_transport.sequentialOrder() ? *m_I6 : *m_I5);
}

// The fill bars are made before the knobs so that the knobs are drawn on top of them. They stretch
// because their width changes with the knob's position.
void frmMain::buildSliders() {
    m_B1 = new PictureElement(this);
    m_B1->setStretch(true);
    m_B1->setPicture(m_skin.FillBar(false));
    m_B1->setTwipsGeometry(270, 1245, 135, 45);
    m_B2 = new PictureElement(this);
    m_B2->setStretch(true);
    m_B2->setPicture(m_skin.FillBar(true));
    m_B2->setTwipsGeometry(2385, 1635, 615, 45);

    const Face faces[] = {Face::Normal, Face::Pressed, Face::Hover};
    m_seekKnob = new Knob(&seek::DragKnob, this);
    // Slot 0 is the same object as m_seekKnob, so moving either name moves the one knob; the
    // volume knob is set up alike.
    m_P1[0] = m_seekKnob;
    m_P1[0]->setTwipsGeometry(240, 1200, 300, 150);
    m_volumeKnob = new Knob(&volume::DragKnob, this);
    m_P2[0] = m_volumeKnob;
    m_P2[0]->setTwipsGeometry(2880, 1560, 180, 195);
    m_P2[0]->setToolTip(QStringLiteral("音量控制"));
    // The volume faces are made 3 pixels shorter than the knob element itself.
    const QSize seekSize = m_P1[0]->size(), volumeSize = m_P2[0]->size() - QSize(0, 3);
    m_P1[1] = Holder(this, m_skin.KnobFace(false, Face::Normal, seekSize));
    m_P2[1] = Holder(this, m_skin.KnobFace(true, Face::Normal, volumeSize));
    // Holder slots run one ahead of the face table, since slot 0 is the knob: i = 2 takes
    // faces[1], pressed, and i = 3 takes faces[2], hover.
    for (int i = 2; i <= 3; ++i) {
        m_P1[i] = unpaintedHolder(
            [this, f = faces[i - 1], seekSize] { return m_skin.KnobFace(false, f, seekSize); });
        m_P2[i] = unpaintedHolder(
            [this, f = faces[i - 1], volumeSize] { return m_skin.KnobFace(true, f, volumeSize); });
    }
    m_P1[0]->copyPictureFrom(*m_P1[1]);
    m_P2[0]->copyPictureFrom(*m_P2[1]);
}

// The pressed and hover faces are painted on the first press or hover: none
// of them shows in the first frame.
PictureElement *frmMain::unpaintedHolder(std::function<QPixmap()> paint) {
    // The holder starts with an empty picture, so it must be read through face(); copying from it
    // directly would blank the visible element.
    PictureElement *holder = Holder(this, QPixmap());
    m_unpainted.insert(holder, std::move(paint));
    return holder;
}

// Paints a deferred holder on its first use and drops its painter, so later calls only return it.
// Holders that were painted when made pass straight through. It can be const because m_unpainted
// is mutable; the holder must not be null.
PictureElement &frmMain::face(PictureElement *holder) const {
    if (auto it = m_unpainted.find(holder); it != m_unpainted.end()) {
        holder->setPicture(it.value()());
        // Erased only after painting, because the painter being called lives in this entry.
        m_unpainted.erase(it);
    }
    return *holder;
}

PictureElement *frmMain::seekKnob() const { return m_seekKnob; }
PictureElement *frmMain::volumeKnob() const { return m_volumeKnob; }

// Gives null for an unknown set or index. The pressed and hover sets test contains() first because
// face() dereferences its argument.
PictureElement *frmMain::holder(char set, int index) const {
    switch (set) {
    case '2':
        return m_I2.value(index);
    case '3':
        return m_I3.contains(index) ? &face(m_I3.value(index)) : nullptr;
    case '4':
        return m_I4.contains(index) ? &face(m_I4.value(index)) : nullptr;
    default:
        return nullptr;
    }
}

void frmMain::Load(const QString &programHome) {
    // Each step runs even when an earlier one failed.
    QDir home(programHome);
    home.mkpath(QStringLiteral("Download"));
    home.mkpath(QStringLiteral("Lrc"));
    resize(TwipsRect(0, 0, 4500, 1920).size());
    QPalette pal = m_txtKey->palette();
    pal.setColor(QPalette::Base, QColor(191, 221, 245));
    pal.setColor(QPalette::Text, QColor(128, 128, 128));
    m_txtKey->setPalette(pal);
    m_txtKey->setText(QStringLiteral("输入歌名、歌手..."));
    // The position of the checked item is the numeric PlayMode, so the menu order and the enum
    // must match. With index 3 checked, the mode becomes PlayMode(3); with none checked it stays
    // as it was.
    for (int i = 0; i < m_menu.mnuModes().size() && i < 5; ++i)
        if (m_menu.mnuModes()[i]->isChecked())
            m_state.PlayMode = static_cast<PlayMode>(i);
}

// The playlist window shows with the main window and again after every
// restore; Qt sends no resize on restore, so show and state changes count too.
void frmMain::showPlaylist() {
    // The shutdown test keeps a late show or state event from reopening the list while the program
    // is closing.
    if (!m_listWindow || m_shutDown || isMinimized() || !isVisible())
        return;
    // Loading comes before showing, as in TogglePlaylist, so the window never appears ahead of its
    // rows.
    m_listWindow->ensureLoaded();
    m_listWindow->window()->show();
    m_list->copyPictureFrom(face(m_listHide[0]));
}

void frmMain::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    showPlaylist();
}

void frmMain::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    showPlaylist();
}

void frmMain::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        showPlaylist();
}

void frmMain::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    placeDocked();
}

// Docked windows follow the main window, however it moved.
void frmMain::placeDocked() {
    // Windows not handed over yet go in as null, since moves can arrive before setWindows.
    FollowMainWindow(m_state, *this,
                     {m_listWindow ? m_listWindow->window() : nullptr,
                      m_lyrics ? m_lyrics->window() : nullptr, m_library ? m_library->window() : nullptr});
}

void frmMain::closeEvent(QCloseEvent *event) {
    // The event is accepted whatever Shutdown returns: a failed save is reported but does not keep
    // the window open.
    Shutdown(CloseReason::User);
    event->accept();
}

bool frmMain::Shutdown(CloseReason reason) {
    // A repeated call gives the result of the first one without saving or reporting again.
    if (m_shutDown)
        return m_savedAtShutdown;
    // Set before any work, so that a close event arriving during the steps below returns at once
    // and showPlaylist does nothing.
    m_shutDown = true;
    m_transport.monitor().Timer1().stop();
    QString error;
    if (m_listWindow && !m_listWindow->SavePlaylistFile(&error)) {
        // A failed save only changes the result; the windows still close and shutdownFinished is
        // still emitted.
        m_savedAtShutdown = false;
        const QString text = QStringLiteral("播放列表保存失败：") + error;
        // A box at logout or on a signal would hold up the session's end.
        if (reason == CloseReason::User)
            m_dialogs.message(this, text);
        else
            qCCritical(lcMain).noquote() << text;
    }
    // The list window closes only after its list has been written.
    if (m_listWindow)
        m_listWindow->window()->close();
    if (m_library)
        m_library->window()->close();
    if (m_lyrics)
        m_lyrics->window()->close();
    // Needed when Shutdown is called directly, without a close event that would hide the window.
    hide();
    emit shutdownFinished();
    return m_savedAtShutdown;
}

void frmMain::wireTransport() {
    PlaybackMonitor &monitor = m_transport.monitor();
    connect(&monitor, &PlaybackMonitor::statusText, m_Echo1, &QLabel::setText);
    connect(&monitor, &PlaybackMonitor::timeText, this, [this](const QString &text) {
        // Two ticks in three bring the same second: nothing to lay out again.
        if (text == m_Echo->text())
            return;
        m_Echo->setText(text);
        // The label was sized for "00:00", so a wider text needs a new size.
        m_Echo->adjustSize();
    });
    // The monitor moves the knob and the fill directly. This does not pass through Knob::moved, so
    // it cannot trigger the drag handler.
    connect(&monitor, &PlaybackMonitor::seekKnobLeft, m_P1[0], &PictureElement::setTwipsLeft);
    connect(&monitor, &PlaybackMonitor::seekFillWidth, m_B1, &PictureElement::setTwipsWidth);
    // Whatever started the row (a double-click, next, MPRIS, the tray), the
    // button shows its playing face, as an activated row gives it.
    connect(&m_transport, &Transport::trackStarted, this, [this] { m_I1[2]->copyPictureFrom(*m_I2[3]); });
    connect(&m_transport, &Transport::paused, this, [this] { m_I1[2]->copyPictureFrom(*m_I2[2]); });
    connect(&m_transport, &Transport::stopped, this, &frmMain::showStopped);
}

// The stop button's look: the play face, the knob and the fill back at the start.
void frmMain::showStopped() {
    // Key 2 is the play face; key 3, used by trackStarted, is the playing one.
    m_I1[2]->copyPictureFrom(*m_I2[2]);
    m_P1[0]->setTwipsLeft(seek::kLeft);
    m_B1->setTwipsWidth(seek::kResetFill);
}

} // namespace vireon
