// SPDX-License-Identifier: GPL-3.0-or-later
#include "LrcCommand.h"

#include "CliText.h"

#include "lyrics/LrcCodec.h"
#include "lyrics/LrcLookup.h"
#include "lyrics/LyricStore.h"

#include <cmath>

namespace vireon {

namespace {

// Parses its arguments, reads the file under a size cap and decodes it in the chosen code page.
// Without times it prints the tags and the timed lines; with times it loads a LyricStore and
// prints one tab-separated row for each. Parsing stops at the first problem, and usage problems
// share one exit with status 2, before the file is read.
constexpr char kUsage[] =
    QT_TRANSLATE_NOOP("vireon-cli", "usage: vireon-cli lrc [--codepage NAME] FILE [--at SECONDS]...\n");

// Far beyond any track (about 31 years), and far inside what milliseconds in
// 64 bits hold.
constexpr double kMaxAtSeconds = 1e9;

// Cuts to hundredths without rounding, and takes the sign off first so that it appears only in
// front. 83456 ms gives 8345 hundredths and so 01:23.45; -1500 gives -00:01.50. Minutes never turn
// into hours, so they can take more than two digits.
QString TimeText(qint64 ms) {
    const bool negative = ms < 0;
    const qint64 cs = (negative ? -ms : ms) / 10;
    return QStringLiteral("%1%2:%3.%4")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(cs / 6000, 2, 10, QLatin1Char('0'))
        .arg((cs / 100) % 60, 2, 10, QLatin1Char('0'))
        .arg(cs % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

int RunLrc(const QStringList &args, QTextStream &out, QTextStream &err) {
    QString file;
    QByteArray codePageName = "GB18030";
    QList<double> times;
    QString problem;
    for (qsizetype i = 0; i < args.size() && problem.isEmpty(); ++i) {
        const QString &a = args[i];
        if (a == u"--at" || a == u"--codepage") {
            if (i + 1 >= args.size()) {
                problem = CliText(QT_TRANSLATE_NOOP("vireon-cli", "%1 needs a value")).arg(a);
                break;
            }
            // The next argument is taken whatever it starts with, so "--at -5" reads as a negative
            // time.
            const QString value = args[++i];
            if (a == u"--codepage") {
                codePageName = value.toLatin1();
                continue;
            }
            bool ok = false;
            const double t = value.toDouble(&ok);
            if (!ok || !std::isfinite(t) || std::abs(t) > kMaxAtSeconds)
                problem = CliText(QT_TRANSLATE_NOOP("vireon-cli", "not a time in seconds: %1")).arg(value);
            times << t;
        } else if (a.startsWith(u"--") || !file.isEmpty()) {
            // A second file name ends here too, since only one is taken.
            problem = CliText(QT_TRANSLATE_NOOP("vireon-cli", "unexpected argument %1")).arg(a);
        } else {
            file = a;
        }
    }
    const CodePage codePage(codePageName);
    if (problem.isEmpty() && file.isEmpty())
        problem = CliText(QT_TRANSLATE_NOOP("vireon-cli", "lrc needs a FILE"));
    if (problem.isEmpty() && !codePage.isValid())
        problem = CliText(QT_TRANSLATE_NOOP("vireon-cli", "unknown code page %1"))
                      .arg(QString::fromLatin1(codePageName));
    if (!problem.isEmpty()) {
        err << "vireon-cli: " << problem << '\n' << CliText(kUsage);
        return 2;
    }

    QByteArray bytes;
    if (!ReadCappedFile(file, kMaxLrcBytes, bytes)) {
        err << "vireon-cli: "
            << CliText(QT_TRANSLATE_NOOP("vireon-cli", "%1: not a readable file of at most %2 bytes"))
                   .arg(file)
                   .arg(kMaxLrcBytes)
            << '\n';
        return 1;
    }
    const LrcLyrics lyrics = DecodeLrc(bytes, codePage);
    if (times.isEmpty()) {
        for (const auto &[name, value] : lyrics.tags)
            out << '[' << name << ':' << value << "]\n";
        for (const LrcLine &line : lyrics.lines)
            out << TimeText(line.timeMs) << ' ' << line.text << '\n';
        return 0;
    }
    LyricStore store;
    store.load(lyrics);
    for (double t : times) {
        const int index = store.indexAt(ClockMs(t));
        // Rows follow the order of the --at options, unsorted. A negative index means no line for
        // that time and prints "-"; line breaks in the text are joined so that each time keeps to
        // one row.
        out << QString::number(t, 'f', 3) << '\t'
            << (index < 0 ? QStringLiteral("-")
                          : store.displayText(index).replace(u'\n', QStringLiteral(" / ")))
            << '\n';
    }
    return 0;
}

} // namespace vireon
