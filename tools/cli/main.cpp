// SPDX-License-Identifier: GPL-3.0-or-later
// vireon-cli: Vireon's tag readers from the command line.
//   vireon-cli info [--json] [--codepage NAME] FILE...
//   vireon-cli scan [--json] [--codepage NAME] FOLDER
//   vireon-cli lrc [--codepage NAME] FILE [--at SECONDS]...
#include "CliText.h"
#include "InfoCommand.h"
#include "LrcCommand.h"
#include "ScanCommand.h"
#include "list/LocalFileName.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// The command line split the way the parser reads it: the options with their
// values, and the positional arguments as their bytes, in their order (every
// argument after "--", and every other one that is no option and no option's
// value; only --codepage takes one). Thousands of file names pass through
// here: they are decoded one at a time as each file is read.
constexpr char kUsage[] =
    QT_TRANSLATE_NOOP("vireon-cli", "usage: vireon-cli info [--json] [--codepage NAME] FILE...\n"
                                    "       vireon-cli scan [--json] [--codepage NAME] FOLDER\n"
                                    "       vireon-cli lrc [--codepage NAME] FILE [--at SECONDS]...\n");

struct Arguments {
    QStringList options; // the program's name first, as the parser wants
    QList<const char *> positional;
};

Arguments SplitArguments(int argc, char **argv) {
    Arguments split;
    split.options.append(QString::fromLocal8Bit(argv[0]));
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (optionsEnded || a[0] != '-' || a[1] == '\0') {
            split.positional.append(a);
            continue;
        }
        if (std::strcmp(a, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        split.options.append(QString::fromLocal8Bit(a));
        if (std::strcmp(a, "--codepage") == 0 && i + 1 < argc)
            split.options.append(QString::fromLocal8Bit(argv[++i]));
    }
    return split;
}

// The options, and for a help the words that describe them. The parser says
// its own words ("Usage:", an unknown option) in the language of the
// application object's translation at the time it parses, so a help or a
// complaint is parsed again once one is installed. Without the help's words
// (described false), `info` never looks up a translation.
struct CommandLine {
    CommandLine(const QString &localePage, bool described)
        : help({QStringLiteral("h"), QStringLiteral("help")},
               Described(described, QT_TRANSLATE_NOOP("vireon-cli", "Show this help."))),
          json(QStringLiteral("json"),
               Described(described, QT_TRANSLATE_NOOP("vireon-cli", "Print JSON, every text whole."))),
          codePage(QStringLiteral("codepage"),
                   described ? vireon::CliText(
                                   QT_TRANSLATE_NOOP(
                                       "vireon-cli",
                                       "Code page of ID3 texts without an encoding (the locale's: %1)."))
                                   .arg(localePage)
                             : QString(),
                   QStringLiteral("NAME"), localePage) {
        parser.setApplicationDescription(Described(
            described, QT_TRANSLATE_NOOP("vireon-cli", "Shows what Vireon reads from media files.")));
        parser.addOptions({help, json, codePage});
        parser.addPositionalArgument(
            QStringLiteral("info"),
            Described(described, QT_TRANSLATE_NOOP("vireon-cli", "Read the tags of each FILE.")));
        parser.addPositionalArgument(
            QStringLiteral("scan"),
            Described(described,
                      QT_TRANSLATE_NOOP("vireon-cli",
                                        "List the rows adding FOLDER would add: path, title, artist.")));
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     Described(described, QT_TRANSLATE_NOOP("vireon-cli", "Media files.")),
                                     QStringLiteral("FILE..."));
    }
    static QString Described(bool described, const char *source) {
        return described ? vireon::CliText(source) : QString();
    }
    QCommandLineParser parser;
    const QCommandLineOption help, json, codePage;
};

} // namespace

int main(int argc, char **argv) {
    // No QCoreApplication: `info` is run over thousands of files in one short
    // process, and an application object costs more than reading a hundred of
    // them.
    QTextStream out(stdout), err(stderr);
    if (argc > 1 && std::strcmp(argv[1], "lrc") == 0) {
        std::setlocale(LC_ALL, ""); // the system's reasons in the user's language
        QStringList args;
        for (int i = 2; i < argc; ++i)
            args.append(QString::fromLocal8Bit(argv[i]));
        return vireon::RunLrc(args, out, err);
    }

    // The player's own default: the code page of the locale.
    const QString localePage = QString::fromLatin1(vireon::LocaleCodePageName(vireon::CharacterLocaleName()));
    CommandLine line(localePage, false);
    QCommandLineParser &parser = line.parser;
    const Arguments arguments = SplitArguments(argc, argv);
    const bool parsed = parser.parse(arguments.options);
    if (!parsed || parser.isSet(line.help)) {
        // The usage line names the program as the application object has it.
        QCoreApplication app(argc, argv);
        vireon::InstallQtTexts(app);
        CommandLine again(localePage, true);
        if (again.parser.parse(arguments.options)) {
            out << again.parser.helpText();
            return 0;
        }
        err << "vireon-cli: " << again.parser.errorText() << '\n' << vireon::CliText(kUsage);
        return 2;
    }
    const QList<const char *> &args = arguments.positional;
    QString problem;
    const vireon::CodePage cp(parser.value(line.codePage).toLatin1());
    const bool scan = !args.isEmpty() && std::strcmp(args.first(), "scan") == 0;
    if (scan && args.size() != 2)
        problem = vireon::CliText(QT_TRANSLATE_NOOP("vireon-cli", "scan needs one FOLDER"));
    else if (!scan && (args.isEmpty() || std::strcmp(args.first(), "info") != 0))
        problem = vireon::CliText(QT_TRANSLATE_NOOP("vireon-cli", "the commands are info, scan and lrc"));
    else if (args.size() < 2)
        problem = vireon::CliText(QT_TRANSLATE_NOOP("vireon-cli", "info needs at least one FILE"));
    else if (!cp.isValid())
        problem = vireon::CliText(QT_TRANSLATE_NOOP("vireon-cli", "unknown code page %1"))
                      .arg(parser.value(line.codePage));
    if (!problem.isEmpty()) {
        err << "vireon-cli: " << problem << '\n' << vireon::CliText(kUsage);
        return 2;
    }
    if (scan) {
        std::setlocale(LC_ALL, ""); // the system's reasons in the user's language
        // A name in the code page is decoded through it, as the walk decodes names.
        return vireon::RunScan(vireon::DecodeFileName(QByteArrayView(args[1]), cp), parser.isSet(line.json),
                               cp, out, err);
    }
    // Unbuffered: the records come in large blocks, each one write(2).
    QFile records;
    records.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return vireon::RunInfo(args.sliced(1), parser.isSet(line.json), cp, records, err);
}
