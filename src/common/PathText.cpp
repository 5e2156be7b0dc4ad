/*
 * Tells addresses from local paths: "://" must follow a non-empty run of ASCII letters, digits,
 * plus, minus or dot that starts with a letter.
 */
#include "common/PathText.h"

namespace vireon {

bool HasScheme(const QString &text) {
    const qsizetype colon = text.indexOf(QLatin1String("://"));
    if (colon <= 0)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = text.at(i);
        const bool ok = c.isLetter() && c.unicode() < 128 ? true
                        : (i > 0 && ((c.isDigit() && c.unicode() < 128) || c == u'+' || c == u'-' || c == u'.'));
        if (!ok)
            return false;
    }
    return true;
}

} // namespace vireon
