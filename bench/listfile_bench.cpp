// SPDX-License-Identifier: GPL-3.0-or-later
// Load and save of a 32,767-row list file: the codec alone, the load into the
// real list control (offscreen) and its first paint, and the save through
// QSaveFile, as the playlist window does them.
#include "FakeMediaPlayer.h"
#include "core/SharedState.h"
#include "list/ListFile.h"
#include "platform/list/TreeListControl.h"
#include "playback/Transport.h"
#include "playlist/PlaylistWindow.h"
#include "skin/Skin.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>

namespace vireon {
namespace {

QList<ListRow> LongList() {
    QList<ListRow> rows;
    for (int i = 0; i < MaxListRows; ++i) {
        const QString title = QStringLiteral("第%1首 月亮代表我的心").arg(i);
        const QString artist = QStringLiteral("歌手%1").arg(i % 500);
        rows.append({title, artist, QStringLiteral("04:%1").arg(i % 60, 2, 10, QLatin1Char('0')),
                     QStringLiteral("/home/user/音乐/%1/%2.mp3").arg(artist, title)});
    }
    return rows;
}

// One program home with a default.lst of 32,767 rows.
struct Home {
    Home() {
        bytes = EncodeListFile(LongList(), CodePage());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("default.lst"));
    QByteArray bytes;
};

Home &TheHome() {
    static Home home;
    return home;
}

// A playlist window over the real list control, under a main window.
struct Window {
    explicit Window(const QString &path) : form(state, transport, list, path, CodePage(), skin, &main) {
        main.setGeometry(0, 0, 300, 128);
    }
    SharedState state;
    FakeMediaPlayer player;
    QWidget main;
    TreeListControl list;
    Transport transport{state, player, list, {}, CodePage()};
    Skin skin;
    PlaylistWindow form;
};

void BM_DecodeListFile(benchmark::State &state) {
    const QByteArray &bytes = TheHome().bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeListFile(bytes, CodePage()));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_EncodeListFile(benchmark::State &state) {
    const QList<ListRow> rows = LongList();
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeListFile(rows, CodePage()));
}

// Read the file, decode it, append the rows to the list control in one batch.
void BM_LoadPlaylistFile(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>(TheHome().path);
        state.ResumeTiming();
        window->form.LoadPlaylistFile();
        state.PauseTiming();
        if (window->list.ItemCount() != MaxListRows)
            state.SkipWithError("rows missing");
        window.reset();
        state.ResumeTiming();
    }
}

// The whole load of the window (columns, file, show) and its first paint.
void BM_LoadAndFirstPaint(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>(TheHome().path);
        state.ResumeTiming();
        window->form.Load();
        benchmark::DoNotOptimize(window->list.view()->viewport()->grab());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// Collect the rows from the list control, encode them, replace the file.
void BM_SavePlaylistFile(benchmark::State &state) {
    Home &home = TheHome();
    QTemporaryDir dir;
    Window window(dir.filePath(QStringLiteral("default.lst")));
    QFile::copy(home.path, dir.filePath(QStringLiteral("default.lst")));
    window.form.Load();
    for (auto _ : state) {
        QString reason;
        if (!window.form.SavePlaylistFile(&reason))
            state.SkipWithError(qPrintable(reason));
    }
}

BENCHMARK(BM_DecodeListFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeListFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlaylistFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePlaylistFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vireon

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
