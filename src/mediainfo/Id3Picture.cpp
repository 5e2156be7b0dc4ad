// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/Id3Picture.h"

using namespace Qt::StringLiterals;

namespace vireon {

namespace {

// The offset just past the terminator of the text that starts at from: one
// zero byte, or for UTF-16 (encodings 1 and 2) two on a character boundary;
// -1 when the body ends first.
qsizetype PastTerminator(QByteArrayView body, qsizetype from, uchar encoding) {
    if (encoding == 1 || encoding == 2) {
        for (qsizetype i = from; i + 1 < body.size(); i += 2)
            if (body[i] == 0 && body[i + 1] == 0)
                return i + 2;
        return -1;
    }
    const qsizetype zero = body.indexOf('\0', from);
    return zero < 0 ? -1 : zero + 1;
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
