// SPDX-License-Identifier: GPL-3.0-or-later
// The library window with real Qt WebEngine, in a host of its own (bench/
// library.sh runs it against the demo site): time from the click that opens
// it to the start page loaded, first and second opening; memory of the whole
// (host and Chromium's processes) with the window open; CPU of everything
// while idle with the three-second poll running and with it stopped.
//   library_window_bench HOST:PORT [IDLE_SECONDS]           the site's start page
//   library_window_bench --radio BASE [IDLE_SECONDS]        the built-in radio directory
// Prints "name value" lines on stdout; click-realtime-ns is the moment of the
// click (CLOCK_REALTIME), for the time the server saw the first request.
#include "core/SharedState.h"
#include "library/LibraryWindow.h"
#include "platform/browser/BrowserLoader.h"
#include "platform/browser/WebBrowser.h"
#include "skin/Skin.h"

#include "EventLoopWait.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <map>
#include <unistd.h>

namespace {

using vireon::WebBrowser;

// This process and every process below it.
QList<int> Family() {
    std::multimap<int, int> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        children.emplace(fields.value(1).toInt(), pid);
    }
    QList<int> family{int(getpid())};
    for (qsizetype i = 0; i < family.size(); ++i) {
        auto [from, to] = children.equal_range(family[i]);
        for (auto it = from; it != to; ++it)
            family << it->second;
    }
    return family;
}

long long Field(int pid, const char *file, const char *key) {
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QString::fromLatin1(file)));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

long long CpuTicks(int pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = f.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong(); // utime + stime
}

long long FamilyCpu() {
    long long sum = 0;
    for (int pid : Family())
        sum += CpuTicks(pid);
    return sum;
}

void Print(const char *name, double value) { std::printf("%s %.1f\n", name, value); }

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const bool radio = argc > 2 && qstrcmp(argv[1], "--radio") == 0;
    const int first = radio ? 2 : 1;
    if (argc <= first) {
        std::fprintf(stderr, "usage: library_window_bench HOST:PORT|--radio BASE [IDLE_SECONDS]\n");
        return 2;
    }
    const QString host = radio ? QString() : QString::fromLocal8Bit(argv[first]);
    const vireon::RadioSource source{radio, radio ? QString::fromLocal8Bit(argv[first]) : QString()};
    const int idle = argc > first + 1 ? std::atoi(argv[first + 1]) : 30;

    QWidget main;
    main.setGeometry(40, 40, 300, 128);
    main.show();
    (void)QTest::qWaitForWindowExposed(&main);
    vireon::SharedState state;
    vireon::BrowserLoader loader;
    vireon::Skin skin;
    vireon::LibraryWindow net(state, host, vireon::CodePage(), loader, {}, skin, &main, source);
    const QUrl startPage =
        radio ? vireon::RadioPageUrl() : QUrl(QStringLiteral("http://%1/vireon/search.html").arg(host));

    // The click on "乐库" shows the window: module, Chromium, start page.
    QElapsedTimer clock;
    double moduleMs = 0, browserMs = 0;
    QObject::connect(&loader, &vireon::BrowserLoader::ready, &net,
                     [&] { moduleMs = clock.nsecsElapsed() / 1e6; });
    QObject::connect(&net, &vireon::LibraryWindow::browserReady, &net,
                     [&] { browserMs = clock.nsecsElapsed() / 1e6; });
    timespec clicked{};
    clock_gettime(CLOCK_REALTIME, &clicked);
    clock.start();
    net.show();
    const bool loaded = vireon::test::WaitInLoop(
        [&] {
            return net.browser() && net.browser()->readyState() == WebBrowser::ReadyState::Complete &&
                   net.browser()->url() == startPage;
        },
        60000);
    if (!loaded) {
        std::fprintf(stderr, "library_window_bench: the start page did not load\n");
        return 1;
    }
    Print("first-open-ms", clock.nsecsElapsed() / 1e6);
    Print("module-loaded-ms", moduleMs);
    Print("browser-made-ms", browserMs);
    std::printf("click-realtime-ns %lld\n", clicked.tv_sec * 1000000000LL + clicked.tv_nsec);

    // Hidden and opened again: the page is there, the window is shown.
    vireon::test::RunLoopFor(1000);
    net.hide();
    vireon::test::RunLoopFor(500);
    clock.restart();
    net.show();
    (void)QTest::qWaitForWindowExposed(&net);
    QCoreApplication::processEvents();
    Print("second-open-ms", clock.nsecsElapsed() / 1e6);

    vireon::test::RunLoopFor(2000);
    long long rss = 0, pss = 0;
    const QList<int> family = Family();
    for (int pid : family) {
        rss += Field(pid, "status", "VmRSS:");
        pss += Field(pid, "smaps_rollup", "Pss:");
    }
    Print("host-rss-mib", Field(getpid(), "status", "VmRSS:") / 1024.0);
    Print("all-rss-mib", rss / 1024.0);
    Print("all-pss-mib", pss / 1024.0);
    Print("processes", family.size());

    if (idle <= 0)
        return 0;
    // Idle with the poll, then idle without it (the same page, the same window).
    const double hz = double(sysconf(_SC_CLK_TCK));
    long long before = FamilyCpu();
    vireon::test::RunLoopFor(idle * 1000);
    const double withPoll = (FamilyCpu() - before) / hz;
    net.pollTimer().stop();
    before = FamilyCpu();
    vireon::test::RunLoopFor(idle * 1000);
    const double withoutPoll = (FamilyCpu() - before) / hz;
    std::printf("idle-cpu-s-poll %.3f\nidle-cpu-s-nopoll %.3f\n", withPoll, withoutPoll);
    return 0;
}
