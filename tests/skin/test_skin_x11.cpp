// SPDX-License-Identifier: GPL-3.0-or-later
// The skinned windows on a real X server (its own Xvfb, see CMakeLists),
// driven by xdotool as a user's pointer would drive them: dragging, docking,
// the grip and, with a real tray host (trayer), the tray icon.
#include "core/Twips.h"
#include "desktop/Tray.h"
#include "platform/picture/PictureElement.h"
#include "skin/SecondaryFrame.h"
#include "skin/Skin.h"
#include "skin/WindowDocking.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using namespace vireon;

namespace {

std::string Str(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }
std::string Str(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

// Runs events until done() holds or about five seconds have passed.
bool WaitUntil(const std::function<bool()> &done) {
    // The event loop is run in slices of up to 20 ms with a short sleep between them, so the
    // windows under test keep handling X events while the condition is polled.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Asked once more after the loop, so a condition that came true in the last slice counts. A
    // timeout merely gives false, and the caller decides whether that ends the test.
    return done();
}

// For moments with no condition to wait for: twenty rounds, each sleeping 10 ms, give the X server
// and the widgets at least 200 ms to exchange events.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
}

// One xdotool command, with the event loop running meanwhile.
void Xdo(const QStringList &args) {
    // The ASSERT macros need a void function and leave just this one when they fail; the calling
    // test carries on and fails at its own checks.
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    ASSERT_TRUE(p.waitForStarted()) << "xdotool is missing";
    // processEvents may see the end first, after which waitForFinished only says false.
    QElapsedTimer t;
    t.start();
    // The windows being dragged live in this process, so blocking until xdotool ends would leave
    // its pointer events unhandled. Waiting 10 ms at a time and then processing events keeps both
    // sides moving, for up to 30 seconds.
    while (p.state() != QProcess::NotRunning && t.elapsed() < 30000)
        if (!p.waitForFinished(10))
            QApplication::processEvents();
    ASSERT_EQ(p.state(), QProcess::NotRunning) << "xdotool did not finish";
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The last pointer events may still be under way when xdotool exits.
    Settle();
}

QStringList Num(std::initializer_list<int> values) {
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out;
}

// Press at from, move in steps to to, release there.
void DragWithPointer(QPoint from, QPoint to) {
    // The whole drag is one xdotool command chain, so press, moves and release follow in a fixed
    // order and the button stays down between them.
    QStringList args = QStringList{QStringLiteral("mousemove")} + Num({from.x(), from.y()});
    args << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int step = 1; step <= 4; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target: for a drag
        // by (200, 150), step 1 is 50 px across and step 4 gives (800, 600) / 4 = (200, 150).
        const QPoint at = from + (to - from) * step / 4;
        args << QStringLiteral("mousemove") << Num({at.x(), at.y()}) << QStringLiteral("sleep")
             << QStringLiteral("0.05");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    Xdo(args);
}

// The picture and both secondary windows are children of main, which deletes them. state and skin
// are declared before main and so outlive it and its children, which work with them.
struct SkinnedWindows : ::testing::Test {
    SharedState state;
    Skin skin{QString(), 1};
    QWidget main{nullptr, Qt::Window | Qt::FramelessWindowHint};
    PictureElement *background = new PictureElement(&main);
    QWidget *list = new QWidget(&main, Qt::Tool | Qt::FramelessWindowHint);
    QWidget *lyrics = new QWidget(&main, Qt::Tool | Qt::FramelessWindowHint);
    SecondaryFrame *listFrame = nullptr, *lyricsFrame = nullptr;

    void SetUp() override {
        // xdotool reaches windows through the X server, so with another Qt platform plugin the
        // drags would miss them.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        main.setWindowTitle(QStringLiteral("Vireon ver1.0"));
        main.setGeometry(100, 100, 300, 128);
        // At 15 twips to the pixel this is 300 x 128 px, the whole main window, so a press
        // anywhere on it hits the background.
        background->setTwipsGeometry(0, 0, 4500, 1920);
        background->setPicture(skin.face(QStringLiteral("frmMain.Image1")));
        ConnectWindowDrag(*background, main, state);
        // Each mouse move on the background also takes the docked windows along. The third place
        // in the list stays null, as this fixture has two secondary windows.
        QObject::connect(background, &PictureElement::mouseMove, &main, [this] {
            FollowMainWindow(state, main, {list, lyrics, nullptr});
        });
        list->resize(300, 494);
        lyrics->resize(268, 360);
        listFrame = new SecondaryFrame(FrameKind::Playlist, *list, &main, state, skin);
        lyricsFrame = new SecondaryFrame(FrameKind::Lyrics, *lyrics, &main, state, skin);
        main.show();
        // The secondary windows are placed relative to the main window, so it has to be on screen
        // at its own position first.
        ASSERT_TRUE(WaitUntil([&] { return main.isVisible() && main.windowHandle()->isExposed(); }));
        listFrame->placeAtLoad();
        lyricsFrame->placeAtLoad();
        list->show();
        lyrics->show();
        // The docked spots the tests start from: the playlist directly below the main window (100
        // + 128 = 228), the lyrics window at its right edge (100 + 300 = 400) and one pixel down.
        ASSERT_TRUE(
            WaitUntil([&] { return list->pos() == QPoint(100, 228) && lyrics->pos() == QPoint(400, 101); }));
    }
    QPoint global(QWidget *w, QPoint at) const { return w->mapToGlobal(at); }
};

} // namespace

TEST_F(SkinnedWindows, MainWindowDraggedByItsBackgroundCarriesTheDockedWindows) {
    // Both end points are worked out before the drag begins, so the moving window does not shift
    // the target.
    DragWithPointer(global(background, {150, 60}), global(background, {150, 60}) + QPoint(200, 150));
    EXPECT_TRUE(WaitUntil([&] { return main.pos() == QPoint(300, 250); })) << Str(main.pos());
    // Docked windows keep their offsets from the main window, (0, 128) and (300, 1), which from
    // (300, 250) gives (300, 378) and (600, 251).
    EXPECT_EQ(list->pos(), QPoint(300, 378));
    EXPECT_EQ(lyrics->pos(), QPoint(600, 251)) << "one twip right rounds to the edge";
}

TEST_F(SkinnedWindows, LyricsWindowStaysWhereReleasedOrSnapsInTheZone) {
    const QPoint title = global(lyricsFrame->pieces(1), {5, 10});
    DragWithPointer(title, title + QPoint(150, 200));
    EXPECT_TRUE(WaitUntil([&] { return lyrics->pos() == QPoint(550, 301); })) << Str(lyrics->pos());
    EXPECT_FALSE(state.Docked[1]);

    // Dragging the main window now leaves it alone.
    DragWithPointer(global(background, {150, 60}), global(background, {150, 60}) + QPoint(0, 30));
    EXPECT_TRUE(WaitUntil([&] { return main.pos() == QPoint(100, 130); }));
    EXPECT_EQ(lyrics->pos(), QPoint(550, 301));

    // Released 10 px off the spot: it snaps onto the main window's right edge.
    const QPoint again = global(lyricsFrame->pieces(0), {20, 10});
    // The drag distance is the wanted position minus the present one: (410, 141) - (550, 301) =
    // (-140, -160). With the main window now at (100, 130) the docked spot is (400, 131), 10 px
    // away on both axes.
    DragWithPointer(again, again + (QPoint(410, 141) - lyrics->pos()));
    EXPECT_TRUE(WaitUntil([&] { return lyrics->pos() == QPoint(400, 131); })) << Str(lyrics->pos());
    EXPECT_TRUE(state.Docked[1]);
}

TEST_F(SkinnedWindows, GripsResizeThePlaylistAndLyricsWindows) {
    const QPoint grip = global(lyricsFrame->pieces(7), {0, 0});
    // Growth is expected to count from the grip's corner and not from the press point: pressing at
    // (1, 1) and releasing at (60, 40) adds 60 x 40, not 59 x 39.
    DragWithPointer(grip + QPoint(1, 1), grip + QPoint(60, 40));
    EXPECT_TRUE(WaitUntil([&] { return lyrics->size() == QSize(268 + 60, 360 + 40); }))
        << Str(lyrics->size());
    // The grip has to move along with the corner, staying 17 px from the right edge and 20 px from
    // the bottom, or a second resize would find nothing there.
    EXPECT_EQ(lyricsFrame->pieces(7)->geometry().topLeft(), QPoint(328 - 17, 400 - 20));

    const QPoint listGrip = global(listFrame->pieces(7), {0, 0});
    DragWithPointer(listGrip, listGrip + QPoint(-20, -100));
    EXPECT_TRUE(WaitUntil([&] { return list->size() == QSize(280, 394); })) << Str(list->size());
}

TEST_F(SkinnedWindows, TrayHidesOnMinimiseAndADoubleClickBringsBack) {
    QProcess trayer;
    trayer.start(QStringLiteral("trayer"),
                 {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                  QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request")});
    ASSERT_TRUE(trayer.waitForStarted()) << "trayer is missing";
    // The tray host needs time to announce itself after its process starts, and the icon is added
    // once it is detected.
    ASSERT_TRUE(WaitUntil([] { return DetectTrayHost() == TrayHost::XEmbed; }));

    QPixmap mark(16, 16);
    mark.fill(Qt::darkCyan);
    main.setWindowIcon(QIcon(mark));
    Tray tray(main);
    tray.AddTrayIcon();
    // In the tray at the screen's foot (before it is embedded it sits at the top).
    auto inTray = [&] { return tray.icon().geometry().top() > 512; };
    ASSERT_TRUE(WaitUntil(inTray)) << "the icon is in the tray";

    main.showMinimized();
    EXPECT_TRUE(WaitUntil([&] { return !main.isVisible(); }));
    list->hide(); // as the minimise button does

    auto doubleClick = [&] {
        // Looked up on every call, because the icon sits elsewhere after the tray host has
        // restarted.
        const QPoint at = tray.icon().geometry().center();
        Xdo(QStringList{QStringLiteral("mousemove")} + Num({at.x(), at.y()}) +
            QStringList{QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                        QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    };
    doubleClick();
    EXPECT_TRUE(WaitUntil([&] { return main.isVisible() && !main.isMinimized(); }));
    doubleClick();
    EXPECT_TRUE(WaitUntil([&] { return !main.isVisible(); })) << "a double-click on a shown window hides it";

    // The tray host restarts: the icon comes back and still works.
    trayer.kill();
    // The same QProcess is started again below, which works once the old process has ended.
    trayer.waitForFinished();
    Settle();
    trayer.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("bottom"),
                                            QStringLiteral("--align"), QStringLiteral("left")});
    ASSERT_TRUE(trayer.waitForStarted());
    // The first tray was aligned right and this one left, so the second condition cannot be met by
    // a position remembered from the old tray.
    ASSERT_TRUE(WaitUntil([&] { return inTray() && tray.icon().geometry().left() < 640; }))
        << "the icon is back, in the new tray at the left";
    Settle();
    // The previous double-click left the window hidden, so a single further one has to show it.
    doubleClick();
    EXPECT_TRUE(WaitUntil([&] { return main.isVisible(); }));
    trayer.kill();
    trayer.waitForFinished();
}
