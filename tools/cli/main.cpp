// vireon-cli: Vireon's tag readers from the command line.
//   vireon-cli info [--json] [--codepage NAME] FILE...
//   vireon-cli scan [--json] [--codepage NAME] FOLDER
//   vireon-cli lrc [--codepage NAME] FILE [--at SECONDS]...
#include "InfoCommand.h"
#include "LrcCommand.h"
#include "ScanCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vireon-cli"));
    QTextStream out(stdout), err(stderr);
    if (const QStringList all = QCoreApplication::arguments(); all.size() > 1 && all[1] == u"lrc")
        return vireon::RunLrc(all.mid(2), out, err);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows what Vireon reads from media files."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print JSON, every text whole."));
    const QCommandLineOption codePage(QStringLiteral("codepage"),
                                      QStringLiteral("Code page of ID3 texts without an encoding (GB18030)."),
                                      QStringLiteral("NAME"), QStringLiteral("GB18030"));
    parser.addOptions({help, json, codePage});
    parser.addPositionalArgument(QStringLiteral("info"), QStringLiteral("Read the tags of each FILE."));
    parser.addPositionalArgument(
        QStringLiteral("scan"),
        QStringLiteral("List the rows adding FOLDER would add: path, title, artist."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Media files."),
                                 QStringLiteral("FILE..."));

    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parsed && parser.isSet(help)) {
        out << parser.helpText();
        return 0;
    }
    QStringList args = parser.positionalArguments();
    QString problem = parsed ? QString() : parser.errorText();
    const vireon::CodePage cp(parser.value(codePage).toLatin1());
    const bool scan = !args.isEmpty() && args.first() == u"scan";
    if (problem.isEmpty() && scan && args.size() != 2)
        problem = QStringLiteral("scan needs one FOLDER");
    else if (problem.isEmpty() && !scan && (args.isEmpty() || args.first() != u"info"))
        problem = QStringLiteral("the commands are info, scan and lrc");
    else if (problem.isEmpty() && args.size() < 2)
        problem = QStringLiteral("info needs at least one FILE");
    else if (problem.isEmpty() && !cp.isValid())
        problem = QStringLiteral("unknown code page %1").arg(parser.value(codePage));
    if (!problem.isEmpty()) {
        err << "vireon-cli: " << problem
            << "\nusage: vireon-cli info [--json] [--codepage NAME] FILE...\n"
               "       vireon-cli scan [--json] [--codepage NAME] FOLDER\n"
               "       vireon-cli lrc [--codepage NAME] FILE [--at SECONDS]...\n";
        return 2;
    }
    if (scan)
        return vireon::RunScan(args[1], parser.isSet(json), cp, out, err);
    args.removeFirst();
    QFile records;
    records.open(stdout, QIODevice::WriteOnly);
    return vireon::RunInfo(args, parser.isSet(json), cp, records, err);
}
