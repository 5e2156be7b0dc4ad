// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/LibraryWindow.h"

#include "core/Logging.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "library/LibraryUrls.h"
#include "library/SearchBox.h"
#include "platform/browser/BrowserLoader.h"
#include "platform/browser/WebBrowser.h"
#include "platform/picture/PictureElement.h"
#include "skin/SecondaryFrame.h"
#include "skin/Skin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>

namespace vireon {

namespace {
constexpr int kPollMs = 3000;
} // namespace

LibraryWindow::LibraryWindow(SharedState &state, const QString &libraryHost, CodePage codePage,
                             BrowserLoader &browsers, AddSong addSong, const Skin &skin, QWidget *mainWindow,
                             RadioSource radio)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), m_state(state), m_host(libraryHost.trimmed()),
      m_codePage(std::move(codePage)), m_radio(std::move(radio)), m_browsers(browsers),
      m_addSong(std::move(addSong)), m_main(mainWindow) {
    init(skin);
}

void LibraryWindow::init(const Skin &skin) {
    setWindowTitle(tr("乐库"));
    const QSizeF size = DesignWindowSize(FrameKind::Library);
    setFixedSize(TwipsRect(0, 0, size.width(), size.height()).size()); // the library window cannot be resized
    m_pollTimer.setInterval(kPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &LibraryWindow::pollPage);
    m_frame = new SecondaryFrame(FrameKind::Library, *this, m_main, m_state, skin);
}

// The view goes before the window's other children, and before the
// QApplication, as Qt WebEngine needs.
LibraryWindow::~LibraryWindow() { m_browser.reset(); }

PictureElement &LibraryWindow::closeButton() const { return *m_frame->closeButton(); }

void LibraryWindow::Load() {
    if (m_loaded)
        return;
    m_loaded = true;
    // At the main window's right edge, 20 twips below its top; docked.
    m_frame->placeAtLoad();
    Navigate(StartPageUrl(m_host));
    m_pollTimer.start();
}

void LibraryWindow::Unload() {
    m_pollTimer.stop();
    m_loaded = false;
}

void LibraryWindow::Navigate(const QUrl &url) {
    if (m_browser) {
        if (m_host.isEmpty())
            return showOwnPage();
        m_browser->Navigate(url);
        return;
    }
    m_pending = url;
    if (BrowserModule *module = m_browsers.module())
        return browserLoaded(module);
    if (m_browsers.hasFailed())
        return browserMissing(m_browsers.errorString());
    connect(&m_browsers, &BrowserLoader::ready, this, &LibraryWindow::browserLoaded, Qt::UniqueConnection);
    connect(&m_browsers, &BrowserLoader::failed, this, &LibraryWindow::browserMissing, Qt::UniqueConnection);
    m_browsers.load();
}

void LibraryWindow::browserLoaded(BrowserModule *module) {
    if (m_browser)
        return;
    m_browser = module->createBrowser(this);
    if (!m_browser)
        return browserMissing(QStringLiteral("the browser module made no browser"));
    // A take still under way when another page starts may never be
    // answered: the new page is polled all the same.
    connect(m_browser.get(), &WebBrowser::loadStarted, this, [this] { m_taking = false; });
    if (showsRadio()) {
        m_browser->setUserAgent(RadioUserAgent());
        // The directory page retitles itself when it offers a station: it is
        // taken at once rather than on the next tick.
        connect(m_browser.get(), &WebBrowser::titleChanged, this, &LibraryWindow::pollPage);
    }
    m_frame->setContent(m_browser->view());
    // Space and the arrows play and seek in every window of the player, as
    // shortcuts, which Qt offers before the key reaches a page: a page's text
    // field would never see them. Keys without Ctrl or Alt go to the page.
    qApp->installEventFilter(this);
    Navigate(m_pending);
    Q_EMIT browserReady();
}

// Said in the window, where the page would be.
void LibraryWindow::browserMissing(const QString &reason) {
    if (!m_missing) {
        // The module comes in a package of its own, which the player only
        // recommends: name it.
        m_missing =
            new QLabel(m_browsers.moduleMissing() ? tr("无法加载网页浏览组件：请安装 vireon-browser 软件包")
                                                  : tr("无法加载网页浏览组件"),
                       this);
        m_missing->setAlignment(Qt::AlignCenter);
        m_missing->setWordWrap(true);
        m_missing->setStyleSheet(QStringLiteral("color: rgb(76,97,143); background: rgb(241,249,252);"));
        m_missing->setAutoFillBackground(true);
        m_frame->setContent(m_missing);
    }
    Q_EMIT browserFailed(reason);
}

void LibraryWindow::showOwnPage() {
    if (showsRadio())
        m_browser->showPage(RadioDirectoryPage(m_radio, m_radioName), RadioPageUrl());
    else
        m_browser->showPage(HostNotSetPage(), QUrl(QStringLiteral("about:blank")));
}

void LibraryWindow::search(const QString &text) {
    // Referring to the window loads it first: its start page is replaced.
    Load();
    // The directory lists stations by name; the box's prompt names none.
    if (showsRadio())
        m_radioName = text == SearchBox::prompt() ? QString() : text.trimmed();
    Navigate(SearchUrl(m_host, text, m_codePage));
    show();
}

// The poll: at most one song per tick, only from a completely loaded page of
// the library site, taken and cleared in one call to the page.
void LibraryWindow::pollPage() {
    if (!m_browser || m_taking || m_browser->readyState() != WebBrowser::ReadyState::Complete)
        return;
    const bool radio = showsRadio();
    if (radio ? m_browser->url() != RadioPageUrl() : !IsLibraryPage(m_browser->url(), m_host))
        return;
    m_taking = true;
    QPointer<LibraryWindow> self(this);
    const QStringList origins = radio ? QStringList{RadioPageOrigin()} : LibraryOrigins(m_host);
    m_browser->takeHandOver(origins, [self](std::optional<QString> text) {
        if (self)
            self->handOverTaken(text);
    });
}

void LibraryWindow::handOverTaken(const std::optional<QString> &text) {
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
    // The directory page may have the next station waiting already.
    if (showsRadio())
        QTimer::singleShot(0, this, &LibraryWindow::pollPage);
}

void LibraryWindow::showEvent(QShowEvent *) { Load(); }

bool LibraryWindow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::ShortcutOverride || !m_browser)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    QWidget *view = m_browser->view();
    auto *target = qobject_cast<QWidget *>(watched);
    const bool inPage = target && view && (target == view || view->isAncestorOf(target));
    if (inPage && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LibraryWindow::closeEvent(QCloseEvent *event) {
    Unload();
    event->accept();
}

} // namespace vireon
