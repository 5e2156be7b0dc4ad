// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real player (the engine module, through PlayerProxy as the
// program loads it) for the measurements of bench/firstplay.sh and
// bench/gapless.sh. Prints its figures as "key value" lines on stdout.
//
//   player_drive firstplay FILE_A FILE_B
//       ms from play() to the playing state: the first play (which loads the
//       module; module_ready_ms: when the player was there) and a second one
//       of another file.
//   player_drive gapless queued|restart ROUNDS FILE...
//       plays the files in a loop, ROUNDS tracks in all: "queued" hands the
//       next file over as soon as a track plays (the player goes on to it
//       without stopping), "restart" starts the next file when the player
//       reports the stop, as fast as a caller can (no monitor tick between).
//   player_drive volume ROUNDS TONE NEXT
//       for bench/volume.sh: plays TONE at volume 50 from the start, then
//       ROUNDS times turns the volume to 20 and back and mutes and unmutes,
//       and goes on to NEXT (another sample rate, so the sound output is
//       opened again) through the queue. Prints "label ns" on stdout at each
//       change, on the wall clock (CLOCK_REALTIME, as lib/onset.py records).
//   player_drive position SECONDS FILE
//       plays FILE for SECONDS and reads the position every 5 ms as the
//       lyrics window does: how far it strays from the wall clock (the
//       spread of position minus elapsed time, 1st to 99th percentile, and
//       the largest step back), for the sound server's timing as the player
//       reads it.
#include "platform/MediaPlayer.h"
#include "platform/player/PlayerProxy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using vireon::MediaPlayer;
using vireon::PlayerProxy;

namespace {

// Runs the event loop until cond holds or limitMs pass; false on the limit.
// Sleeps between events as the program's own loop does: a polling wait would
// take a core from the threads that load and play.
bool waitFor(const std::function<bool()> &cond, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(5);
    while (!cond()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double playAndTime(MediaPlayer &player, const QString &file) {
    QElapsedTimer clock;
    clock.start();
    player.setURL(file);
    player.play();
    if (!waitFor([&] { return player.playState() == MediaPlayer::Playing; }, 20000))
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

int firstPlay(const QStringList &files) {
    PlayerProxy player;
    QElapsedTimer clock;
    double ready = -1;
    QObject::connect(&player, &PlayerProxy::backendReady, [&] { ready = clock.nsecsElapsed() / 1e6; });
    clock.start();
    const double first = playAndTime(player, files.at(0));
    waitFor([] { return false; }, 300);
    player.stop();
    const double second = playAndTime(player, files.at(1));
    player.stop();
    std::printf("first_play_ms %.1f\nmodule_ready_ms %.1f\nsecond_play_ms %.1f\n", first, ready, second);
    return first < 0 || second < 0 ? 1 : 0;
}

int gapless(bool queued, int rounds, const QStringList &files) {
    PlayerProxy player;
    int started = 0, index = 0;
    bool done = false;
    const auto next = [&] { return files.at((index + 1) % files.size()); };
    QObject::connect(&player, &MediaPlayer::playStateChanged, [&](int state) {
        if (state == MediaPlayer::Playing && queued && started < rounds && player.queued().isEmpty())
            player.queueNext(next());
        if (state == MediaPlayer::Stopped) {
            if (queued || started >= rounds) {
                done = true;
                return;
            }
            index = (index + 1) % files.size();
            ++started;
            player.setURL(files.at(index));
            player.play();
        }
        if (state == MediaPlayer::Ready)
            done = true;
    });
    QObject::connect(&player, &MediaPlayer::queuedEntryStarted, [&](const QString &) {
        index = (index + 1) % files.size();
        ++started;
    });
    player.setURL(files.at(0));
    player.play();
    started = 1;
    const bool ended = waitFor([&] { return done; }, 600000);
    std::printf("tracks %d\nfailed %d\n", started, player.playState() == MediaPlayer::Ready ? 1 : 0);
    return ended ? 0 : 1;
}

void mark(const char *label) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("%s %lld\n", label, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}

int volumeSteps(int rounds, const QString &tone, const QString &next) {
    PlayerProxy player;
    bool movedOn = false;
    QObject::connect(&player, &MediaPlayer::queuedEntryStarted, [&](const QString &) {
        mark("reopen");
        movedOn = true;
    });
    const auto pause = [](int ms) { waitFor([] { return false; }, ms); };
    player.setVolume(50);
    mark("start");
    player.setURL(tone);
    player.play();
    if (!waitFor([&] { return player.playState() == MediaPlayer::Playing; }, 20000))
        return 1;
    player.queueNext(next);
    pause(2000);
    mark("steady");
    pause(1200);
    for (int round = 0; round < rounds; ++round) {
        const std::pair<const char *, std::function<void()>> steps[] = {
            {"volume.down", [&] { player.setVolume(20); }},
            {"volume.up", [&] { player.setVolume(50); }},
            {"mute.on", [&] { player.setMute(true); }},
            {"mute.off", [&] { player.setMute(false); }},
        };
        for (const auto &[label, step] : steps) {
            mark(label);
            step();
            pause(700);
        }
    }
    if (!waitFor([&] { return movedOn; }, 60000))
        return 1;
    pause(2000);
    mark("steady.next");
    pause(1200);
    return player.volume() == 50 && !player.mute() ? 0 : 1;
}

int positionSpread(double seconds, const QString &file) {
    PlayerProxy player;
    player.setURL(file);
    player.play();
    if (!waitFor([&] { return player.playState() == MediaPlayer::Playing && player.currentPosition() > 0.5; },
                 20000))
        return 1;
    QElapsedTimer clock;
    clock.start();
    std::vector<double> offsets;
    double last = player.currentPosition(), back = 0;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        const double position = player.currentPosition();
        back = std::max(back, last - position);
        last = position;
        offsets.push_back(position - clock.nsecsElapsed() / 1e9);
    });
    sample.start(5);
    waitFor([&] { return clock.elapsed() > seconds * 1000; }, static_cast<int>(seconds * 1000) + 5000);
    player.stop();
    if (offsets.size() < 10)
        return 1;
    std::sort(offsets.begin(), offsets.end());
    const auto at = [&](double q) { return offsets[static_cast<size_t>(q * (offsets.size() - 1))]; };
    std::printf("samples %zu\nspread_ms %.1f\nlargest_step_back_ms %.1f\n", offsets.size(),
                (at(0.99) - at(0.01)) * 1000, back * 1000);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 3 && args.at(0) == QLatin1String("firstplay"))
        return firstPlay(args.mid(1));
    if (args.size() >= 4 && args.at(0) == QLatin1String("gapless"))
        return gapless(args.at(1) == QLatin1String("queued"), args.at(2).toInt(), args.mid(3));
    if (args.size() == 3 && args.at(0) == QLatin1String("position"))
        return positionSpread(args.at(1).toDouble(), args.at(2));
    if (args.size() == 4 && args.at(0) == QLatin1String("volume"))
        return volumeSteps(args.at(1).toInt(), args.at(2), args.at(3));
    std::fprintf(stderr, "usage: player_drive firstplay A B | gapless queued|restart ROUNDS FILE... | "
                         "volume ROUNDS TONE NEXT | position SECONDS FILE\n");
    return 2;
}
