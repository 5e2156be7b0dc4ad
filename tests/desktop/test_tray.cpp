// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon's menu, activations and the minimise rule, with the tray
// host scripted.
#include "desktop/Tray.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vireon;

namespace {

// Exercises the tray icon's menu, its activations, its tooltip and the rule for hiding a minimised
// window, without needing a real tray. The Tray asks a callback which kind of host is present, and
// the fixture answers with its host field, so a test can switch hosts midway. SetUp shows the
// window before adding the icon, and the tests then call activate() or minimise() and look at the
// window's state.
struct TrayTest : ::testing::Test {
    QWidget main;
    TrayHost host = TrayHost::XEmbed;
    // Declared after main and host, because it is built from the one and its callback reads the
    // other.
    Tray tray{main, [this] { return host; }};

    void SetUp() override {
        main.setWindowTitle(QStringLiteral("Vireon ver1.0"));
        main.show();
        tray.AddTrayIcon();
    }
    void minimise() {
        main.showMinimized();
        QApplication::processEvents();
        // A second round, for work that the first one left queued, such as hiding the window in
        // answer to its change of state.
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(TrayTest, MenuOffersTheTransportAboveAbout) {
    EXPECT_EQ(tray.icon().toolTip(), QStringLiteral("Vireon")) << "nothing plays yet";
    EXPECT_EQ(tray.icon().contextMenu(), &tray.trayMenu());
    EXPECT_EQ(tray.trayMenu().title(), QStringLiteral("主菜单"));
    QStringList captions;
    for (QAction *a : tray.trayMenu().actions())
        if (!a->isSeparator())
            captions << a->text();
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("播放/暂停"), QStringLiteral("上一首"), QStringLiteral("下一首"),
                           QStringLiteral("退出"), QStringLiteral("关于")}));

    QSignalSpy play(&tray, &Tray::playPauseRequested), prev(&tray, &Tray::previousRequested),
        next(&tray, &Tray::nextRequested), quit(&tray, &Tray::quitRequested);
    // Every action is triggered, separators and 关于 included, so a count of 1 also shows that no
    // other entry sends the same signal.
    for (QAction *a : tray.trayMenu().actions())
        a->trigger();
    EXPECT_EQ(play.count(), 1);
    EXPECT_EQ(prev.count(), 1);
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(quit.count(), 1) << "and 关于 emits nothing";
    EXPECT_TRUE(main.isVisible());
}

TEST_F(TrayTest, ActivationsToggleTheMainWindowAsTheHostReportsThem) {
    // An XEmbed host toggles on a double click alone, while a StatusNotifier host also toggles on
    // Trigger. Context toggles on neither.
    const struct {
        TrayHost host;
        QSystemTrayIcon::ActivationReason reason;
        bool toggles;
    } cases[] = {
        {TrayHost::XEmbed, QSystemTrayIcon::DoubleClick, true},
        {TrayHost::XEmbed, QSystemTrayIcon::Trigger, false}, // a left click does nothing
        {TrayHost::XEmbed, QSystemTrayIcon::Context, false},
        {TrayHost::XEmbed, QSystemTrayIcon::MiddleClick, false},
        {TrayHost::StatusNotifier, QSystemTrayIcon::Trigger, true},
        {TrayHost::StatusNotifier, QSystemTrayIcon::DoubleClick, true},
        {TrayHost::StatusNotifier, QSystemTrayIcon::Context, false},
    };
    for (const auto &c : cases) {
        host = c.host;
        // Both starting states are tried, so a toggle must work in each direction and the other
        // activations must leave either state alone.
        for (bool visible : {true, false}) {
            main.setVisible(visible);
            tray.activate(c.reason);
            EXPECT_EQ(main.isVisible(), c.toggles ? !visible : visible)
                << int(c.host) << " reason " << int(c.reason) << " visible " << visible;
        }
    }
}

TEST_F(TrayTest, MinimisingHidesOnlyWhileATrayShowsTheIcon) {
    host = TrayHost::XEmbed;
    minimise();
    EXPECT_FALSE(main.isVisible());
    tray.activate(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(main.isMinimized()) << "back in its normal state";

    // The same steps with no tray: hiding the window now would leave the user no icon to bring it
    // back with.
    host = TrayHost::None;
    minimise();
    EXPECT_TRUE(main.isVisible()) << "without a tray it stays reachable from the taskbar";
    tray.activate(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(main.isMinimized()) << "a minimised window is restored, not hidden";
    EXPECT_TRUE(main.isVisible());
}

TEST(Tray, NoHidingBeforeTheIconIsAdded) {
    QWidget main;
    main.show();
    // The host claims to show icons, so the icon not having been added is the only reason left to
    // keep the window visible.
    Tray tray(main, [] { return TrayHost::XEmbed; });
    main.showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(main.isVisible());
}

TEST_F(TrayTest, TheTipNamesThePlayingTrack) {
    struct Case {
        QString title, artist, tip;
    } const cases[] = {
        {QStringLiteral("晴天"), QStringLiteral("周杰伦"), QStringLiteral("晴天 - 周杰伦")},
        {QStringLiteral("Radio One"), QString(), QStringLiteral("Radio One")},
        {QString(), QStringLiteral("周杰伦"), QStringLiteral("Vireon")}, // nothing plays
    };
    // The title decides: without one the tip falls back to the application name even though an
    // artist is given, and without an artist the dash is dropped.
    for (const Case &c : cases) {
        tray.showTrack(c.title, c.artist);
        EXPECT_EQ(tray.icon().toolTip(), c.tip) << c.tip.toStdString();
    }
}
