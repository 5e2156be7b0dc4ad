// SPDX-License-Identifier: GPL-3.0-or-later
// How late each lyric line appears against its time while a track plays
// through the real player (our engine): the monitor's 333 ms tick drives the
// lyric step, as in the player, and the window's line timer runs between
// ticks. Lateness is the playing position read the moment currentLineBox changes,
// minus the line's time.
//   lyric_lateness TRACK SECONDS
#include "core/SharedState.h"
#include "lyrics/LyricTextBox.h"
#include "lyrics/LyricsWindow.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/download/Downloads.h"
#include "platform/player/PlayerProxy.h"
#include "playback/TrackTags.h"
#include "skin/Skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace vireon;

namespace {

// Measured against the 333 ms tick, each line falls 37 ms later than the one before, so the lines
// sample different points between two ticks.
constexpr double kInterval = 0.37; // seconds between lines: never in step with the tick

struct NoDownloads : Downloads {
    std::unique_ptr<Download> DownloadFile(const QUrl &, const QString &, const DownloadLimits &) override {
        return std::make_unique<Download>();
    }
};
struct NoShell : Shell {
    bool openUrl(const QString &) override { return false; }
};

double Percentile(QList<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[std::min<qsizetype>(v.size() - 1, qsizetype(p * (v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: lyric_lateness TRACK SECONDS\n");
        return 2;
    }
    const QString track = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const double seconds = QString::fromLatin1(argv[2]).toDouble();
    QTemporaryDir home;
    const QString folder = QFileInfo(track).path() + u'/';
    // Opening for writing truncates any Lateness.lrc already beside the track, and the file is
    // deleted after the run, so the track's folder must be writable.
    QFile lrc(folder + QStringLiteral("Lateness.lrc"));
    lrc.open(QIODevice::WriteOnly);
    // The last line stays at least a second before SECONDS: 60 gives int(59 / 0.37) = 159 lines,
    // the last at 58.83 s.
    const int lines = int((seconds - 1) / kInterval);
    for (int i = 1; i <= lines; ++i) {
        const int cs = int(i * kInterval * 100 + 0.5);
        lrc.write(QStringLiteral("[%1:%2.%3]L%4\r\n")
                      .arg(cs / 6000, 2, 10, QLatin1Char('0'))
                      .arg((cs / 100) % 60, 2, 10, QLatin1Char('0'))
                      .arg(cs % 100, 2, 10, QLatin1Char('0'))
                      .arg(i)
                      .toUtf8());
    }
    lrc.close();

    SharedState state;
    state.CurrentFolder = folder;
    state.CurrentTitle = QStringLiteral("Lateness");
    PlayerProxy player;
    QTimer monitor;
    monitor.setInterval(333);
    NoDownloads downloads;
    NoShell shell;
    Skin skin;
    TrackTags tags{CodePage()};
    LyricsWindow window(
        state, player, tags, [&] { return monitor.isActive(); }, LyricsSettings{home.path(), QString()},
        CodePage(), downloads, shell, skin, nullptr);
    // A track that reaches its end stops the player, and the next tick then ends the event loop.
    QObject::connect(&monitor, &QTimer::timeout, [&] {
        if (player.playState() == MediaPlayer::Playing)
            window.lyricStep(player.currentPosition() + state.LyricOffset);
        else if (player.playState() == MediaPlayer::Stopped)
            app.quit();
    });
    QList<double> late;
    QString shown;
    QObject::connect(window.currentLineBox(), &QTextEdit::textChanged, [&] {
        const QString text = window.currentLineBox()->toPlainText();
        bool isLine = false;
        // The title "Lateness" starts with L too; only the failed number parse keeps it out.
        text.mid(1).toInt(&isLine);
        if (!text.startsWith(u'L') || !isLine || text == shown)
            return; // the title, or the same line again
        shown = text;
        const int cs = int(text.mid(1).toInt() * kInterval * 100 + 0.5);
        // L3 is due at 1.11 s, so showing it at 1.152 s records 42 ms. A line shown early records
        // a negative value.
        late << (player.currentPosition() - cs / 100.0) * 1000.0;
        if (late.last() > 50)
            std::fprintf(stderr, "# %s at %.3f s: %.1f ms late\n", qPrintable(text), player.currentPosition(),
                         late.last());
    });
    // Connected before load() so the signal can't be missed; playback and the tick start only once
    // the backend is ready.
    QObject::connect(&player, &PlayerProxy::backendReady, [&] {
        window.show();
        window.trackStarted();
        player.setURL(track);
        player.play();
        monitor.start();
    });
    player.load();
    // Ends the run even if the backend never gets ready or the track outlasts SECONDS, with 20 s
    // to spare for start-up.
    QTimer::singleShot(int((seconds + 20) * 1000), &app, &QApplication::quit);
    app.exec();
    lrc.remove();

    // Early lines count as within the limit as well, since only the upper side is checked.
    const qsizetype within = std::count_if(late.begin(), late.end(), [](double ms) { return ms <= 50; });
    std::printf(
        "lines %d shown %lld  late ms: median %.1f  p95 %.1f  max %.1f  min %.1f  within 50 ms: %lld\n",
        lines, static_cast<long long>(late.size()), Percentile(late, 0.5), Percentile(late, 0.95),
        Percentile(late, 1.0), Percentile(late, 0.0), static_cast<long long>(within));
    // Fails only when no line was shown at all; missing lines show up as a gap between the two
    // printed counts.
    return late.isEmpty() ? 1 : 0;
}
