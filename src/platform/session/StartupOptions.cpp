// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session/StartupOptions.h"

#include <QCoreApplication>

namespace vireon {

namespace {

// Sorts the arguments in one pass from left to right: the program's own options are stored, Qt's
// are stepped over, other words with a leading dash become an error, and the rest are operands.
// The tables say which options consume the next argument, so a value is not mistaken for an
// operand. The action and the hand-over line are worked out after the loop, from everything
// collected.
struct ValueOption {
    QLatin1StringView name;
    QString StartupOptions::*field;
};

const ValueOption kValueOptions[] = {
    {QLatin1StringView("--home"), &StartupOptions::home},
    {QLatin1StringView("--config"), &StartupOptions::config},
};

// Qt's own options, as Qt 6 takes them from argv (QGuiApplication,
// QApplication and the xcb platform): with one dash or two, the value as the
// next argument.
const QLatin1StringView kQtValueOptions[] = {
    QLatin1StringView("platform"),        QLatin1StringView("platformpluginpath"),
    QLatin1StringView("platformtheme"),   QLatin1StringView("plugin"),
    QLatin1StringView("qwindowgeometry"), QLatin1StringView("qwindowtitle"),
    QLatin1StringView("qwindowicon"),     QLatin1StringView("session"),
    QLatin1StringView("style"),           QLatin1StringView("stylesheet"),
    QLatin1StringView("display"),         QLatin1StringView("geometry"),
    QLatin1StringView("title"),           QLatin1StringView("name"),
    QLatin1StringView("visual"),
};
const QLatin1StringView kQtFlags[] = {
    QLatin1StringView("reverse"), QLatin1StringView("widgetcount"), QLatin1StringView("testability"),
    QLatin1StringView("nograb"),  QLatin1StringView("dograb"),
};
// Qt also takes these with the value after "=".
const QLatin1StringView kQtEqualsPrefixes[] = {
    QLatin1StringView("style="),
    QLatin1StringView("stylesheet="),
    QLatin1StringView("qmljsdebugger="),
};

template <typename List> bool Contains(const List &list, QStringView word) {
    for (QLatin1StringView item : list)
        if (word == item)
            return true;
    return false;
}

// The option's name without its one or two leading dashes.
QStringView QtName(const QString &arg) {
    // The result is a view into arg, so arg must outlive it. At most two dashes go: "-style" and
    // "--style" both give "style", while "---style" gives "-style", which is in no table.
    QStringView name(arg);
    name = name.mid(1);
    if (name.startsWith(u'-'))
        name = name.mid(1);
    return name;
}

QString NeedsValue(const QString &option) {
    return QCoreApplication::translate("vireon::StartupOptions", "选项 %1 需要一个值").arg(option);
}

} // namespace

StartupOptions ParseCommandLine(const QStringList &args) {
    StartupOptions out;
    bool help = false, version = false;
    const auto fail = [&out](const QString &error) {
        // Keep the first complaint: it is the one the user meets first.
        if (out.error.isEmpty())
            out.error = error;
    };

    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == u"--") {
            out.operands += args.mid(i + 1);
            break;
        }
        // A lone "-" and an empty argument count as operands too.
        if (!arg.startsWith(u'-') || arg == u"-") {
            out.operands << arg;
            continue;
        }
        if (arg == u"--help" || arg == u"-h") {
            help = true;
            continue;
        }
        if (arg == u"--version") {
            version = true;
            continue;
        }
        if (arg == u"--enqueue") {
            out.enqueue = true;
            continue;
        }
        if (arg.startsWith(u"--enqueue=")) {
            fail(QCoreApplication::translate("vireon::StartupOptions", "选项 --enqueue 不带值"));
            continue;
        }

        bool ours = false;
        for (const ValueOption &opt : kValueOptions) {
            QString value;
            if (arg == opt.name) {
                // The next argument is taken whatever it looks like: "--home --config" stores
                // "--config" as the home. As the last word, "--home" leaves value empty.
                if (i + 1 < args.size())
                    value = args.at(++i);
            } else if (arg.startsWith(opt.name) && arg.mid(opt.name.size()).startsWith(u'=')) {
                // For "--home=/a" the name is 6 long, so the value starts at 7. "--homes=/a" does
                // not get here, as "s" follows the name instead of "=".
                value = arg.mid(opt.name.size() + 1);
            } else {
                continue;
            }
            ours = true;
            // One test covers a missing argument, an empty one and nothing after "=".
            if (value.isEmpty())
                fail(NeedsValue(QString(opt.name)));
            else
                out.*(opt.field) = value;
            break;
        }
        // A continue inside the table loop would only move to the next table entry, hence the
        // flag.
        if (ours)
            continue;

        const QStringView name = QtName(arg);
        if (Contains(kQtValueOptions, name)) {
            // Steps over the value unread, so in "-title --home" the second word sets no home.
            if (++i >= args.size())
                fail(NeedsValue(arg));
            continue;
        }
        bool qtOption = Contains(kQtFlags, name);
        for (QLatin1StringView prefix : kQtEqualsPrefixes)
            qtOption = qtOption || name.startsWith(prefix);
        if (!qtOption)
            fail(QCoreApplication::translate("vireon::StartupOptions", "未知选项 %1").arg(arg));
    }

    // Help wins over version in either order, and an error found on the way is kept beside the
    // action.
    if (help)
        out.action = StartupOptions::Action::ShowHelp;
    else if (version)
        out.action = StartupOptions::Action::ShowVersion;
    if (out.error.isEmpty() && !out.operands.isEmpty()) {
        if (out.enqueue)
            out.rest << QStringLiteral("--enqueue");
        // The "--" keeps an operand that looks like an option an operand when the line is parsed
        // again: "--enqueue a.flac" becomes "--enqueue", "--", "a.flac".
        out.rest << QStringLiteral("--") << out.operands;
    }
    return out;
}

} // namespace vireon
