/*
 * Runs the online library window: a frameless tool window holding an embedded browser view, polled
 * by a timer for songs its page hands over. Showing the window or calling search() goes through
 * Load, which places it beside the main window, opens the start page and starts the timer. The
 * browser module may arrive later, so Navigate keeps the wanted address in m_pending until
 * browserLoaded has made the view and navigates again. On a tick the page's text is taken
 * asynchronously, parsed and passed to the m_addSong callback, with m_taking holding back a second
 * take meanwhile.
 */
#include "library/frmNet.h"

#include "core/SharedState.h"
#include "core/Twips.h"
#include "library/LibraryUrls.h"
#include "library/NetLayout.h"
#include "platform/browser/BrowserLoader.h"
#include "platform/browser/WebBrowser.h"
#include "platform/picture/PictureElement.h"
#include "skin/DefaultSkin.h"
#include "skin/SecondaryFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>

Q_LOGGING_CATEGORY(lcLibrary, "vireon.library")

namespace vireon {

namespace {
// One song is taken per tick, so a song handed over can wait about three seconds.
constexpr int kPollMs = 3000;
constexpr qreal kArtworkDpr = 2.0; // crisp on high-DPI screens too
} // namespace

frmNet::frmNet(SharedState &state, const QString &libraryHost, CodePage codePage, BrowserLoader &browsers,
               AddSong addSong, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), m_state(state), m_host(libraryHost.trimmed()),
      m_codePage(std::move(codePage)), m_browsers(browsers), m_addSong(std::move(addSong)),
      m_main(mainWindow) {
    init();
}

void frmNet::init() {
    setWindowTitle(QStringLiteral("乐库"));
    setFixedSize(TwipsRect(0, 0, kNetWidth, kNetHeight).size()); // the library window cannot be resized
    // Without tracking, moves would arrive only with a button held, and the close button would
    // keep its hover face after the pointer left it.
    setMouseTracking(true);
    m_Timer1.setInterval(kPollMs);
    connect(&m_Timer1, &QTimer::timeout, this, &frmNet::Timer1_Timer);
    buildControls();
    layoutContent();
}

// Makes its own state and loader and binds the references to them, so the owning members must be
// initialized before m_state and m_browsers.
frmNet::frmNet(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), m_ownState(std::make_unique<SharedState>()),
      m_ownLoader(std::make_unique<BrowserLoader>()), m_state(*m_ownState), m_browsers(*m_ownLoader),
      m_main(mainWindow) {
    init();
}

// The view goes before the window's other children, and before the
// QApplication, as Qt WebEngine needs.
frmNet::~frmNet() { m_webNet.reset(); }

void frmNet::buildControls() {
    auto face = [this](Face f, bool visible) {
        auto *e = new PictureElement(this);
        e->setTwipsGeometry(0, 120, kNetButtonSize, kNetButtonSize);
        // Drawn for e->size(), so the geometry has to be set first.
        e->setPicture(skin::ButtonFace(8, f, e->size(), kArtworkDpr));
        e->setVisible(visible);
        return e;
    };
    // Three hidden elements keep the faces; the visible button m_T1 copies its picture from them.
    m_T2 = face(Face::Normal, false);
    m_T3 = face(Face::Pressed, false);
    m_T4 = face(Face::Hover, false);
    m_T1 = face(Face::Normal, true);
    m_T1->setToolTip(QStringLiteral("关闭"));
    connect(m_T1, &PictureElement::mouseDown, this, [this] { m_T1->copyPictureFrom(*m_T3); });
    connect(m_T1, &PictureElement::mouseMove, this, [this] { m_T1->copyPictureFrom(*m_T4); });
    // Hides rather than closes: closeEvent does not run, so the page stays and the poll goes on
    // taking songs.
    connect(m_T1, &PictureElement::clicked, this, &QWidget::hide);
    m_I1 = new PictureElement(this);
    m_I1->setTwipsGeometry(0, 120, kNetButtonSize, kNetButtonSize);
    m_I1->setPicture(skin::ButtonFace(11, Face::Normal, m_I1->size(), kArtworkDpr));
}

void frmNet::layoutContent() {
    const NetContent c = PlaceNetContent(PxToTwips(width()), PxToTwips(height()));
    if (c.T1)
        m_T1->setTwipsGeometry(c.T1->x(), c.T1->y(), c.T1->width(), c.T1->height());
    if (c.I1)
        m_I1->setTwipsGeometry(c.I1->x(), c.I1->y(), c.I1->width(), c.I1->height());
    // The first call comes from init(), before there is a view; browserLoaded lays out again once
    // there is one.
    if (c.webNet && m_webNet && m_webNet->view())
        m_webNet->view()->setGeometry(
            TwipsRect(c.webNet->x(), c.webNet->y(), c.webNet->width(), c.webNet->height()));
}

void frmNet::Load() {
    if (m_loaded)
        return;
    // Set before anything else, so the show() at the end of search() finds the window loaded and
    // does not put the start page over the results.
    m_loaded = true;
    if (m_main) {
        // Top first, then left: 20 twips below the main window's top, at its
        // right edge.
        const QRect mainRect = m_main->geometry();
        move(x(), mainRect.y() + TwipsToPx(20));
        move(mainRect.x() + mainRect.width(), y());
    }
    m_state.docked(Docking::Library) = true;
    Navigate(StartPageUrl(m_host));
    m_Timer1.start();
}

// The view is kept; the next Load places the window again and sends the same view to the start
// page.
void frmNet::Unload() {
    m_Timer1.stop();
    m_loaded = false;
}

void frmNet::Navigate(const QUrl &url) {
    if (m_webNet) {
        if (m_host.isEmpty())
            return showNotSetPage();
        m_webNet->Navigate(url);
        return;
    }
    // A later call overwrites the address: when search() comes first and the module is still
    // loading, Load stores the start page, the search replaces it, and the search alone is opened.
    m_pending = url;
    if (BrowserModule *module = m_browsers.module())
        return browserLoaded(module);
    if (m_browsers.hasFailed())
        return browserMissing(m_browsers.errorString());
    // Several calls may come before the loader answers; unique connections keep each answer to one
    // call.
    connect(&m_browsers, &BrowserLoader::ready, this, &frmNet::browserLoaded, Qt::UniqueConnection);
    connect(&m_browsers, &BrowserLoader::failed, this, &frmNet::browserMissing, Qt::UniqueConnection);
    m_browsers.load();
}

void frmNet::browserLoaded(BrowserModule *module) {
    if (m_webNet)
        return;
    m_webNet = module->createBrowser(this);
    if (!m_webNet)
        return browserMissing(QStringLiteral("the browser module made no browser"));
    // A take still under way when another page starts may never be
    // answered: the new page is polled all the same.
    connect(m_webNet.get(), &WebBrowser::loadStarted, this, [this] { m_taking = false; });
    layoutContent();
    m_webNet->view()->show();
    Navigate(m_pending);
    Q_EMIT browserReady();
}

// Said in the window, where the page would be.
void frmNet::browserMissing(const QString &reason) {
    if (!m_missing) {
        m_missing = new QLabel(QStringLiteral("无法加载网页浏览组件"), this);
        m_missing->setAlignment(Qt::AlignCenter);
        m_missing->setWordWrap(true);
        m_missing->setStyleSheet(QStringLiteral("color: rgb(76,97,143);"));
        if (const auto c = PlaceNetContent(PxToTwips(width()), PxToTwips(height())).webNet)
            m_missing->setGeometry(TwipsRect(c->x(), c->y(), c->width(), c->height()));
        m_missing->show();
    }
    Q_EMIT browserFailed(reason);
}

void frmNet::showNotSetPage() { m_webNet->showPage(HostNotSetPage(), QUrl(QStringLiteral("about:blank"))); }

void frmNet::search(const QString &text) {
    // Referring to the window loads it first: its start page is replaced.
    Load();
    Navigate(SearchUrl(m_host, text, m_codePage));
    show();
}

// The poll: at most one song per tick, only from a completely loaded page of
// the library site, taken and cleared in one call to the page.
void frmNet::Timer1_Timer() {
    if (!m_webNet || m_taking || m_webNet->readyState() != WebBrowser::ReadyState::Complete)
        return;
    if (!IsLibraryPage(m_webNet->url(), m_host))
        return;
    m_taking = true;
    // The answer may come after the window is gone.
    QPointer<frmNet> self(this);
    m_webNet->takeHandOver(LibraryOrigins(m_host), [self](std::optional<QString> text) {
        if (self)
            self->handOverTaken(text);
    });
}

void frmNet::handOverTaken(const std::optional<QString> &text) {
    // Cleared before the returns below, so an empty or unusable answer does not stop the poll.
    m_taking = false;
    if (!text)
        return;
    const std::optional<HandOverSong> song = ParseHandOver(*text);
    if (!song) {
        qCInfo(lcLibrary).noquote() << "a hand-over that is no song was cleared:" << text->left(200);
        return;
    }
    if (m_addSong)
        m_addSong(*song);
}

void frmNet::paintEvent(QPaintEvent *) { PaintSecondaryFrame(*this, windowTitle()); }

void frmNet::resizeEvent(QResizeEvent *) { layoutContent(); }

void frmNet::showEvent(QShowEvent *) { Load(); }

void frmNet::closeEvent(QCloseEvent *event) {
    // Closing, unlike the close button's hide, ends the poll until the next Load.
    Unload();
    event->accept();
}

// The frame under the pointer: the close button back to its normal face.
void frmNet::mouseMoveEvent(QMouseEvent *) { m_T1->copyPictureFrom(*m_T2); }

} // namespace vireon
