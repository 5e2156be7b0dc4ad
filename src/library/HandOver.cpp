// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/HandOver.h"

#include <QUrl>

namespace vireon {

// Turns a page's hand-over text into a song: ParseHandOver splits it here, then has IsWebAddress
// judge the third field.
QStringList SplitHandOver(QStringView text) {
    QStringList fields;
    qsizetype from = 0;
    while (fields.size() < 3) {
        const qsizetype at = text.indexOf(kHandOverSeparator, from);
        if (at < 0)
            break;
        fields << text.mid(from, at - from).toString();
        from = at + kHandOverSeparator.size();
    }
    // A fourth separator matters only after three full fields; "a<>b" leaves the loop early and
    // its "b" runs to the end.
    const qsizetype end = fields.size() == 3 ? text.indexOf(kHandOverSeparator, from) : -1;
    fields << text.mid(from, end < 0 ? -1 : end - from).toString();
    return fields;
}

bool IsWebAddress(QStringView address) {
    if (!address.startsWith(u"http://", Qt::CaseInsensitive) &&
        !address.startsWith(u"https://", Qt::CaseInsensitive))
        return false;
    const QUrl url(address.toString());
    return url.isValid() && !url.host().isEmpty();
}

std::optional<HandOverSong> ParseHandOver(QStringView text) {
    const QStringList fields = SplitHandOver(text);
    // The count is tested first, so fields[2] exists when it is read.
    if (fields.size() < 3 || !IsWebAddress(fields[2]))
        return std::nullopt;
    return HandOverSong{fields[0], fields[1], fields[2], fields.size() > 3 && fields[3] == u"true"};
}

} // namespace vireon
