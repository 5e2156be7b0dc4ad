// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one tick of the playback monitor, which runs every 333 ms
// while a track plays: the steady tick, and the first tick of a track, which
// also refreshes the row from the media (our own tag readers no longer run
// in the tick: the playing track's tags are read off the UI thread).
#include "FakeMediaPlayer.h"
#include "platform/list/TreeListControl.h"
#include "playback/PlaybackMonitor.h"
#include "playback/PlayingState.h"
#include "playback/TrackTags.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vireon;

namespace {

struct World {
    SharedState state;
    FakeMediaPlayer player;
    TreeListControl list;
    PlayingState playing{list};
    TrackTags tags{CodePage()};
    PlaybackMonitor monitor{state, playing, player, list, nullptr, tags, [](Direction) {}};
    World() {
        QList<QStringList> rows;
        for (int i = 0; i < 10000; ++i)
            rows << QStringList{QStringLiteral("%1.").arg(i),     {},
                                QStringLiteral("歌曲 %1").arg(i), {},
                                QStringLiteral("歌手"),           {},
                                QStringLiteral("00:00"),          QStringLiteral("/music/%1.ogg").arg(i)};
        list.AddItems(rows);
        playing.setCurrentRow(5000);
        player.setURL(QStringLiteral("/music/5000.ogg"));
        player.play();
        player.finishOpen(240, QStringLiteral("Title"), QStringLiteral("Artist"));
        player.advance(61);
    }
};

void SteadyTick(benchmark::State &s) {
    World w;
    w.monitor.tick();
    for (auto _ : s)
        w.monitor.tick();
}
BENCHMARK(SteadyTick);

void FirstTickOfATrack(benchmark::State &s) {
    World w;
    for (auto _ : s) {
        w.state.TrackChanged = true;
        w.monitor.tick();
    }
}
BENCHMARK(FirstTickOfATrack);

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
