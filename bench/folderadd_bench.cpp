// SPDX-License-Identifier: GPL-3.0-or-later
// Adding a folder of tagged MP3 files through the real playlist window: the
// whole add (walk, tags, rows shown) against reading the same files' tags in
// a tight loop, the longest stall of the UI event loop while it runs, and how
// soon the first row shows. With --taglib the folder holds FLAC files and the
// loop is a plain TagLib one (FileRef: title, artist, album, length), the
// reader a player without our own readers would use.
//   folderadd_bench [--taglib] FOLDER [RUNS]
// Prints one line per figure, the median of RUNS (5) runs after a warm-up.
#include "FakeMediaPlayer.h"
#include "core/SharedState.h"
#include "list/ScanFolder.h"
#include "mainwindow/PopupMenus.h"
#include "mediainfo/MediaInfo.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/list/TreeListControl.h"
#include "playback/Transport.h"
#include "playlist/PlaylistWindow.h"
#include "skin/Skin.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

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

// The same files read by TagLib alone, as another player would.
double TagLibLoopMs(const QStringList &files) {
    QElapsedTimer t;
    t.start();
    int read = 0;
    qint64 seconds = 0;
    for (const QString &f : files) {
        const TagLib::FileRef ref(QFile::encodeName(f).constData(), true, TagLib::AudioProperties::Fast);
        if (ref.isNull() || !ref.tag())
            continue;
        const TagLib::Tag *tag = ref.tag();
        read += !tag->title().isEmpty() + !tag->artist().isEmpty() + !tag->album().isEmpty() > 0;
        if (ref.audioProperties())
            seconds += ref.audioProperties()->lengthInSeconds();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    if (read != files.size() || seconds < files.size())
        std::fprintf(stderr, "# TagLib read %d of %lld files, %lld s in all\n", read, qlonglong(files.size()),
                     qlonglong(seconds));
    return ms;
}

// The add-folder command on folder; with files given, those files added as
// the command line adds them instead (for a walk that does not take them).
AddRun AddFolder(const QString &folder, const QStringList &files = {}) {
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
    PlaylistWindow window(state, transport, list, home.filePath(QStringLiteral("default.lst")), CodePage(),
                          skin, &main);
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
    QList<PlaylistWindow::Location> entries;
    for (const QString &f : files)
        entries.append({PlaylistWindow::Location::Kind::Entry, f});
    clock.start();
    sinceTick.start();
    ticker.start();
    if (files.isEmpty())
        window.mnuAdds_Click(1);
    else
        window.addLocations(entries, false);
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
    const bool taglib = std::strcmp(argv[1], "--taglib") == 0;
    if (taglib && argc < 3) {
        std::fprintf(stderr, "usage: folderadd_bench --taglib FOLDER [RUNS]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[taglib ? 2 : 1]);
    const int runs = argc > (taglib ? 3 : 2) ? std::max(1, atoi(argv[taglib ? 3 : 2])) : 5;

    QStringList files;
    if (taglib) {
        QDirIterator it(folder, {QStringLiteral("*.flac")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    } else {
        ScanMediaFolder(folder, [&](const QString &path) { files << path; });
    }
    const auto referenceLoop = [&] { return taglib ? TagLibLoopMs(files) : TagLoopMs(files); };
    referenceLoop(); // warm the page cache for both
    // A walk that does not take these files yet: they are added as the
    // command line adds them, which reads their tags the same way.
    QStringList asEntries;
    if (AddFolder(folder).rows < files.size()) {
        std::fprintf(stderr,
                     "# the folder walk does not take these files: added as the command line adds them\n");
        asEntries = files;
    }

    std::vector<double> loop, total, first, stall;
    for (int i = 0; i < runs; ++i) {
        loop.push_back(referenceLoop());
        const AddRun add = AddFolder(folder, asEntries);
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
