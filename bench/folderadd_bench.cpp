// Adding a folder of tagged MP3 files through the real playlist window: the
// whole add (walk, tags, rows shown) against reading the same files' tags in
// a tight loop, the longest stall of the UI event loop while it runs, and how
// soon the first row shows.
//   folderadd_bench FOLDER [RUNS]
// Prints one line per figure, the median of RUNS (5) runs after a warm-up.
#include "FakeMediaPlayer.h"
#include "core/SharedState.h"
#include "mainwindow/PopupMenus.h"
#include "mediainfo/MediaInfo.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/list/TreeListControl.h"
#include "playback/Transport.h"
#include "list/ScanFolder.h"
#include "playlist/PlaylistWindow.h"
#include "skin/Skin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace vireon;

namespace {

struct AddRun {
    double totalMs = 0, firstRowMs = 0, longestStallMs = 0;
    int rows = 0;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double TagLoopMs(const QStringList &files) {
    QElapsedTimer t;
    t.start();
    int read = 0;
    for (const QString &f : files) {
        TrackInfo info;
        info.Path = f;
        read += ReadMediaInfo(info, CodePage());
    }
    if (read != files.size())
        std::fprintf(stderr, "# only %d of %lld files had readable tags\n", read, qlonglong(files.size()));
    return t.nsecsElapsed() / 1e6;
}

AddRun AddFolder(const QString &folder) {
    QTemporaryDir home;
    SharedState state;
    FakeMediaPlayer player;
    TreeListControl list;
    Transport transport(state, player, list, {}, CodePage());
    PopupMenus menu;
    ScriptedDialogs dialogs;
    QWidget main;
    main.setGeometry(0, 0, 300, 128);
    Skin skin;
    PlaylistWindow window(state, transport, list, home.filePath(QStringLiteral("default.lst")), CodePage(), skin,
                   &main);
    window.Load();
    window.setMenus({menu.addMenu(), menu.removeMenu(), menu.sortMenu(), menu.modeMenu(), menu.syncMenu()},
                    dialogs);
    QCoreApplication::processEvents();

    AddRun run;
    QElapsedTimer clock, sinceTick;
    // A 1 ms timer: the gap between its ticks is how long the loop was held.
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        run.longestStallMs = std::max(run.longestStallMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QObject::connect(&list, &ListControl::rowsEdited, [&] {
        if (run.firstRowMs == 0)
            run.firstRowMs = clock.nsecsElapsed() / 1e6;
    });
    QEventLoop loop;
    QObject::connect(&window, &PlaylistWindow::rowsAdded, &loop, &QEventLoop::quit);
    dialogs.folderAnswers << folder;
    clock.start();
    sinceTick.start();
    ticker.start();
    window.mnuAdds_Click(1);
    loop.exec();
    // The last rows are on screen once the view has painted them.
    QCoreApplication::processEvents();
    run.totalMs = clock.nsecsElapsed() / 1e6;
    ticker.stop();
    run.rows = list.ItemCount();
    return run;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: folderadd_bench FOLDER [RUNS]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    QStringList files;
    ScanMediaFolder(folder, [&](const QString &path) { files << path; });
    TagLoopMs(files); // warm the page cache for both
    AddFolder(folder);

    std::vector<double> loop, total, first, stall;
    for (int i = 0; i < runs; ++i) {
        loop.push_back(TagLoopMs(files));
        const AddRun add = AddFolder(folder);
        if (add.rows != files.size())
            std::fprintf(stderr, "# run %d: %d rows of %lld\n", i, add.rows, qlonglong(files.size()));
        total.push_back(add.totalMs);
        first.push_back(add.firstRowMs);
        stall.push_back(add.longestStallMs);
    }
    std::printf("files                 %lld\n", qlonglong(files.size()));
    std::printf("tag loop ms           %.1f\n", Median(loop));
    std::printf("add folder ms         %.1f\n", Median(total));
    std::printf("ratio                 %.2f  (target < 1.5)\n", Median(total) / Median(loop));
    std::printf("first row ms          %.1f\n", Median(first));
    std::printf("longest stall ms      %.1f  (target < 50)\n", Median(stall));
    return 0;
}
