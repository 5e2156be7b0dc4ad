// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Tray.h"

#include "core/Logging.h"
#include "desktop/WindowRaise.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusServiceWatcher>
#include <QEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace vireon {

namespace {
// Keeps the player's icon in the system tray and turns clicks and menu picks into signals or into
// showing and hiding the main window. The menu, the tooltip text and the added flag belong to
// Tray, not to the icon, so the icon can be rebuilt without losing them. Nothing shows until
// AddTrayIcon is called; after that, a returning tray host gets a new icon.
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
} // namespace

TrayHost DetectTrayHost() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kWatcher)) {
        QDBusInterface watcher(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher, bus);
        // The watcher can run with no host to draw icons, so its presence alone does not count.
        if (watcher.property("IsStatusNotifierHostRegistered").toBool())
            return TrayHost::StatusNotifier;
    }
    return QSystemTrayIcon::isSystemTrayAvailable() ? TrayHost::XEmbed : TrayHost::None;
}

Tray::Tray(QWidget &mainWindow, HostProbe probe, QObject *parent)
    : QObject(parent), m_main(mainWindow), m_probe(std::move(probe)), m_menu(std::make_unique<QMenu>()),
      m_tip(QStringLiteral("Vireon")) {
    m_menu->setObjectName(QStringLiteral("mnuIco"));
    m_menu->setTitle(tr("主菜单"));
    connect(m_menu->addAction(tr("播放/暂停")), &QAction::triggered, this, &Tray::playPauseRequested);
    connect(m_menu->addAction(tr("上一首")), &QAction::triggered, this, &Tray::previousRequested);
    connect(m_menu->addAction(tr("下一首")), &QAction::triggered, this, &Tray::nextRequested);
    m_menu->addSeparator();
    connect(m_menu->addAction(tr("退出")), &QAction::triggered, this, &Tray::quitRequested);
    m_menu->addAction(tr("关于")); // it has never done anything
    // The icon must exist before showTrack or AddTrayIcon, which use it unchecked.
    makeIcon();
    m_main.installEventFilter(this);

    // A StatusNotifier host that restarts forgets the icon: register it again.
    auto *watcher = new QDBusServiceWatcher(kWatcher, QDBusConnection::sessionBus(),
                                            QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &Tray::hostRestarted);
}

Tray::~Tray() = default;

// Replacing the pointer destroys the old icon and its connection, so the tooltip, menu and signal
// are set up anew each time. The icon does not own the menu, which therefore outlives it.
void Tray::makeIcon() {
    const QIcon own = m_main.windowIcon();
    m_icon = std::make_unique<QSystemTrayIcon>(own.isNull() ? QApplication::windowIcon() : own);
    m_icon->setToolTip(m_tip);
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &Tray::activate);
}

void Tray::showTrack(const QString &title, const QString &artist) {
    // Title "A" and artist "B" give "A - B"; without a title the artist is left out too.
    if (title.isEmpty())
        m_tip = QStringLiteral("Vireon");
    else
        m_tip = artist.isEmpty() ? title : title + QStringLiteral(" - ") + artist;
    m_icon->setToolTip(m_tip);
}

void Tray::AddTrayIcon() {
    m_added = true;
    m_icon->show();
}

void Tray::hostRestarted() {
    // A host that appears before AddTrayIcon must not make the icon show early.
    if (!m_added)
        return;
    qCInfo(lcTray) << "the tray host came back; adding the icon again";
    // The icon's backend is chosen when it is made, so make it afresh.
    QTimer::singleShot(500, this, [this] {
        makeIcon();
        m_icon->show();
    });
}

void Tray::activate(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        toggleMainWindow();
        break;
    case QSystemTrayIcon::Trigger:
        // Such hosts send a single activation and never a double-click.
        if (m_probe() == TrayHost::StatusNotifier)
            toggleMainWindow();
        break;
    case QSystemTrayIcon::Context:
        // The menu opens in front of the main window.
        if (m_main.isVisible())
            m_main.activateWindow();
        break;
    default:
        break;
    }
}

void Tray::toggleMainWindow() {
    // A minimized window can still count as visible, so it needs its own test to be brought back
    // instead of hidden.
    if (m_main.isVisible() && !m_main.isMinimized()) {
        m_main.hide();
        return;
    }
    BringToFront(m_main);
}

bool Tray::eventFilter(QObject *watched, QEvent *event) {
    // The same event comes for maximizing and restoring, hence the look at the window's present
    // state.
    if (watched == &m_main && event->type() == QEvent::WindowStateChange && m_main.isMinimized()) {
        // Without a tray the window would have no way back.
        if (m_added && m_probe() != TrayHost::None)
            QTimer::singleShot(0, &m_main, [this] {
                // Checked again because the window may have been restored before this queued call
                // runs.
                if (m_main.isMinimized())
                    m_main.hide();
            });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vireon
