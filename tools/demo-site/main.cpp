// SPDX-License-Identifier: GPL-3.0-or-later
// vireon-demo-site: the demo library site and lyric service on 127.0.0.1.
//   vireon-demo-site --port PORT [--songs DIR] [--log-requests]    (PORT 0: a free one)
// Prints "listening http://127.0.0.1:PORT/" once it serves; with
// --log-requests, "request NS TARGET" for each request as it arrives (NS:
// CLOCK_REALTIME in nanoseconds, for the benchmarks).
#include "DemoSite.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <ctime>

// Bad settings are caught in order before the event loop starts: an unusable port ends with status
// 2, an empty song list or a failed listen with status 1. These messages go to stderr, so a script
// reading stdout for the "listening" line doesn't mistake them for it.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Vireon demo library site, on 127.0.0.1 only."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port; 0 picks a free one."),
                                  QStringLiteral("PORT"), QStringLiteral("0"));
    const QCommandLineOption songs(
        QStringLiteral("songs"), QStringLiteral("Folder of the songs and songs.tsv."), QStringLiteral("DIR"),
        QCoreApplication::applicationDirPath() + QStringLiteral("/demo-site/songs"));
    const QCommandLineOption logRequests(QStringLiteral("log-requests"),
                                         QStringLiteral("Print the time and target of each request."));
    parser.addOptions({port, songs, logRequests});
    // process() ends the program itself on --help or an unknown option, so the code below sees
    // only options declared above.
    parser.process(app);

    bool ok = false;
    const uint number = parser.value(port).toUInt(&ok);
    // Text, an empty value or a negative number leaves ok false. The range needs its own test
    // because 70000 parses as a uint, and the quint16 cast below would turn it into 4464.
    if (!ok || number > 65535) {
        std::fprintf(stderr, "vireon-demo-site: --port takes a number from 0 to 65535\n");
        return 2;
    }
    vireon::demo::DemoSite site(parser.value(songs));
    if (site.songs().isEmpty()) {
        std::fprintf(stderr, "vireon-demo-site: no songs in %s\n", qPrintable(parser.value(songs)));
        return 1;
    }
    // Connected before listen() so that even the first request is logged.
    if (parser.isSet(logRequests))
        QObject::connect(&site.server(), &vireon::demo::HttpServer::requested, &site,
                         [](const vireon::demo::HttpRequest &request) {
                             timespec now{};
                             clock_gettime(CLOCK_REALTIME, &now);
                             // The LL constant makes the sum a long long, as %lld needs: 5 s and
                             // 20 ns print as 5000000020.
                             std::printf("request %lld %s\n", now.tv_sec * 1000000000LL + now.tv_nsec,
                                         request.target.constData());
                             // Piped stdout is block-buffered; without the flush a reader would
                             // get the lines late.
                             std::fflush(stdout);
                         });
    if (!site.listen(quint16(number))) {
        std::fprintf(stderr, "vireon-demo-site: %s\n", qPrintable(site.errorString()));
        return 1;
    }
    // Asks the site for its port, since number is still 0 when a free one was requested.
    std::printf("listening http://127.0.0.1:%u/\n", unsigned(site.port()));
    std::fflush(stdout);
    return app.exec();
}
