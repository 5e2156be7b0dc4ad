// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/Id3Picture.h"

#include "mediainfo/Id3Text.h"

using namespace Qt::StringLiterals;

namespace vireon {

namespace {

// The offset just past the terminator of the text that starts at from; -1
// when the body ends first.
qsizetype PastTerminator(QByteArrayView body, qsizetype from, uchar encoding) {
    const qsizetype at = Id3TerminatorAt(body.sliced(from), encoding);
    return at < 0 ? -1 : from + at + Id3TerminatorSize(encoding);
}

QString MimeOfFormat(QByteArrayView format) {
    if (format.compare("JPG", Qt::CaseInsensitive) == 0)
        return u"image/jpeg"_s;
    if (format.compare("PNG", Qt::CaseInsensitive) == 0)
        return u"image/png"_s;
    return {}; // a format the frame names but no cover reader knows
}

} // namespace

std::optional<Id3Picture> ParseId3Picture(QByteArrayView body, bool threeLetterFormat) {
    if (body.isEmpty())
        return std::nullopt;
    const uchar encoding = uchar(body[0]);
    Id3Picture picture;
    qsizetype pos = 1;
    if (threeLetterFormat) {
        if (body.size() < 4)
            return std::nullopt;
        const QByteArrayView format = body.sliced(1, 3);
        if (format == "-->")
            return std::nullopt;
        picture.mimeType = MimeOfFormat(format);
        pos = 4;
    } else {
        const qsizetype past = PastTerminator(body, pos, 0);
        if (past < 0)
            return std::nullopt;
        const QByteArrayView mime = body.sliced(pos, past - 1 - pos);
        if (mime == "-->")
            return std::nullopt;
        picture.mimeType = QString::fromLatin1(mime);
        pos = past;
    }
    if (pos >= body.size())
        return std::nullopt;
    picture.type = uchar(body[pos++]);
    pos = PastTerminator(body, pos, encoding); // the description
    if (pos < 0)
        return std::nullopt;
    picture.data = body.sliced(pos);
    return picture;
}

} // namespace vireon
