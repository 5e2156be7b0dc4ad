#include "platform/session/StartupOptions.h"

namespace vireon {

namespace {

struct Option {
    QLatin1StringView name;
    QString StartupOptions::*field;
};

const Option kOptions[] = {
    {QLatin1StringView("--home"), &StartupOptions::home},
    {QLatin1StringView("--config"), &StartupOptions::config},
};

} // namespace

StartupOptions ParseCommandLine(const QStringList &args) {
    StartupOptions out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == u"--") {
            out.rest += args.mid(i + 1);
            break;
        }
        const Option *matched = nullptr;
        QString value;
        bool hasValue = false;
        for (const Option &opt : kOptions) {
            if (arg == opt.name) {
                matched = &opt;
                if (i + 1 < args.size()) {
                    value = args.at(++i);
                    hasValue = true;
                }
                break;
            }
            if (arg.startsWith(opt.name) && arg.mid(opt.name.size()).startsWith(u'=')) {
                matched = &opt;
                value = arg.mid(opt.name.size() + 1);
                hasValue = true;
                break;
            }
        }
        if (!matched) {
            out.rest << arg;
            continue;
        }
        if (!hasValue || value.isEmpty()) {
            // Keep the first complaint: it is the one the user meets first.
            if (out.error.isEmpty())
                out.error = QStringLiteral("vireon: option %1 needs a value").arg(matched->name);
            continue;
        }
        out.*(matched->field) = value;
    }
    return out;
}

} // namespace vireon
