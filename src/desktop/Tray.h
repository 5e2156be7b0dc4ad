// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace vireon {

// Which kind of tray shows the icon: none (a bare X server), an XEmbed
// system tray (double-clicks reach the icon), or a StatusNotifier host
// (one activation per click, no double-click).
enum class TrayHost { None, XEmbed, StatusNotifier };

// Asks the session: a StatusNotifier host on the bus, else an XEmbed tray.
TrayHost DetectTrayHost();

// The tray icon of the main window, with a tip naming the playing track and
// the right-click menu "主菜单". A double-click (or, on hosts that report no
// double-clicks, a click) shows or hides the main window; minimising the
// main window hides it while a tray shows the icon, so it can always be
// brought back. The icon comes back when the tray host restarts.
class Tray : public QObject {
    Q_OBJECT
public:
    using HostProbe = std::function<TrayHost()>;
    explicit Tray(QWidget &mainWindow, HostProbe probe = DetectTrayHost, QObject *parent = nullptr);
    ~Tray() override;

    // Puts the icon into the tray (the last step of the start-up).
    void AddTrayIcon();

    QSystemTrayIcon &icon() const { return *m_icon; }
    QMenu &trayMenu() const { return *m_menu; }

    // The tip names the track ("title - artist"); an empty title, when
    // nothing plays, gives "Vireon".
    void showTrack(const QString &title, const QString &artist);

    // What the icon's activation does; QSystemTrayIcon::activated comes here.
    void activate(QSystemTrayIcon::ActivationReason reason);
    // Hides a shown main window; shows a hidden one in its normal state,
    // in front, with the focus.
    void toggleMainWindow();

Q_SIGNALS:
    // The menu's commands, each to run the same code as its button.
    void playPauseRequested();
    void previousRequested();
    void nextRequested();
    void quitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeIcon();
    void hostRestarted();

    QWidget &m_main;
    HostProbe m_probe;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    bool m_added = false;
    QString m_tip;
};

} // namespace vireon
