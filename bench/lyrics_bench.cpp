// SPDX-License-Identifier: GPL-3.0-or-later
// The lyrics' hot paths: reading a 2,000-line LRC file (GB18030, as most
// Chinese LRC files are), one lyric step on it (the monitor runs one every
// 333 ms, the line timer one per line), the window's step with its redraw
// of the ten lines, and its first step on files beyond every cap.
#include "FakeMediaPlayer.h"
#include "core/SharedState.h"
#include "lyrics/LrcCodec.h"
#include "lyrics/LyricStore.h"
#include "lyrics/LyricsWindow.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/download/Downloads.h"
#include "playback/TrackTags.h"
#include "skin/Skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vireon;

namespace {

constexpr int kLines = 2000;

QByteArray LongLrc() {
    QString text = QStringLiteral("[ti:月亮代表我的心]\r\n[ar:歌手]\r\n[offset:0]\r\n");
    for (int i = 0; i < kLines; ++i) {
        const int cs = i * 150;
        text += QStringLiteral("[%1:%2.%3]第%4行 你问我爱你有多深 我爱你有几分\r\n")
                    .arg(cs / 6000, 2, 10, QLatin1Char('0'))
                    .arg((cs / 100) % 60, 2, 10, QLatin1Char('0'))
                    .arg(cs % 100, 2, 10, QLatin1Char('0'))
                    .arg(i);
    }
    return CodePage().encode(text);
}

void ParseLrcFile(benchmark::State &s) {
    const QByteArray bytes = LongLrc();
    const CodePage codePage;
    for (auto _ : s)
        benchmark::DoNotOptimize(DecodeLrc(bytes, codePage));
    s.SetBytesProcessed(s.iterations() * bytes.size());
}
BENCHMARK(ParseLrcFile)->Unit(benchmark::kMicrosecond);

// Each step lands on the next line, so every one makes a line current and scrolls.
void LyricStepOnTheStore(benchmark::State &s) {
    LyricStore store;
    store.load(DecodeLrc(LongLrc(), CodePage()));
    int line = 0;
    for (auto _ : s) {
        benchmark::DoNotOptimize(LyricStep(store, (line % kLines) * 1.5 + 0.01));
        ++line;
    }
}
BENCHMARK(LyricStepOnTheStore);

struct NoDownloads : Downloads {
    std::unique_ptr<Download> DownloadFile(const QUrl &, const QString &, const DownloadLimits &) override {
        return std::make_unique<Download>();
    }
};
struct NoShell : Shell {
    bool openUrl(const QString &) override { return false; }
};

// A lyrics window on a program home whose Lrc folder holds Song.lrc, with
// the scripted player playing the track "Song" from a network address.
struct BenchWindow {
    QTemporaryDir dir;
    SharedState state;
    FakeMediaPlayer player;
    QTimer monitorTimer;
    TrackTags tags{CodePage()};
    NoDownloads downloads;
    NoShell shell;
    Skin skin;
    std::unique_ptr<LyricsWindow> window;

    explicit BenchWindow(const QByteArray &lrc) {
        QDir().mkpath(dir.filePath(QStringLiteral("Lrc")));
        QFile f(dir.filePath(QStringLiteral("Lrc/Song.lrc")));
        f.open(QIODevice::WriteOnly);
        f.write(lrc);
        f.close();
        window = std::make_unique<LyricsWindow>(
            state, player, tags, [this] { return monitorTimer.isActive(); },
            LyricsSettings{dir.path(), QString()}, CodePage(), downloads, shell, skin, nullptr);
        state.CurrentTitle = QStringLiteral("Song");
        player.setURL(QStringLiteral("http://radio.example.com/live"));
        player.play();
        player.finishOpen(4000);
        window->show();
    }
};

// LyricsWindow's step with a new line each time: the current line, the page of lines and the
// place of currentLineBox over it.
void WindowStepWithRedraw(benchmark::State &s) {
    BenchWindow bench(LongLrc());
    bench.window->lyricStep(0);
    int line = 0;
    for (auto _ : s) {
        bench.window->lyricStep((line % kLines) * 1.5 + 0.01);
        ++line;
    }
}
BENCHMARK(WindowStepWithRedraw)->Unit(benchmark::kMicrosecond);

// The window's first step on a file no one wrote by hand: the read, the
// load into the store and the first page of lines, with their layout. Each
// is bounded by the caps; a user action may take 50 ms at most.
QByteArray HostileLrc(int kind) {
    QByteArray out;
    switch (kind) {
    case 0: // one line of a million letters
        return "[00:00.00]" + QByteArray(1000000, 'A') + "\r\n";
    case 1: // 340,000 lines on one time
        for (int i = 0; i < 340000; ++i)
            out += "[00:00.00]x\n";
        return out;
    default: // 400,000 tags on one line
        for (int i = 0; i < 400000; ++i)
            out += "[00:00.00]";
        return out + "la\r\n";
    }
}

void HostileLrcFirstStep(benchmark::State &s) {
    BenchWindow bench(HostileLrc(int(s.range(0))));
    for (auto _ : s) {
        bench.window->trackStarted();
        bench.window->lyricStep(0.5);
        bench.window->repaint();
    }
}
BENCHMARK(HostileLrcFirstStep)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
