// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/Id3Text.h"

namespace vireon {

namespace {

// Turns the bodies of ID3v2 text and lyrics frames into QStrings. Both readers take the encoding
// from the first byte, cut values off the front with TakeValue and pass them to DecodeValue.
// Id3Resync works on raw bytes and has to run before any of this, since inserted zeros would look
// like terminators.
enum Encoding : uchar { Legacy = 0, Utf16Bom = 1, Utf16Be = 2, Utf8 = 3 };

bool IsWide(uchar encoding) { return encoding == Utf16Bom || encoding == Utf16Be; }

// Splits the first value off data: its bytes, without the terminator.
QByteArrayView TakeValue(QByteArrayView &data, uchar encoding) {
    const qsizetype end = Id3TerminatorAt(data, encoding);
    // "A", 0, "B" in encoding 0 gives end 1 and next 2: "A" is returned and data becomes "B".
    // Without a terminator everything is taken and data ends up empty.
    const qsizetype next = end < 0 ? data.size() : end + Id3TerminatorSize(encoding);
    const QByteArrayView value = end >= 0 ? data.first(end) : data;
    data = data.sliced(next);
    return value;
}

QString DecodeValue(QByteArrayView bytes, uchar encoding, LegacyDecoder &decoder) {
    switch (encoding) {
    case Utf16Bom:
    case Utf16Be: {
        // Taggers that write encoding 1 without a mark are Windows ones: little-endian.
        bool bigEndian = encoding == Utf16Be;
        // A mark overrides the declared byte order and is looked for in each value, as every one
        // may carry its own.
        if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            bigEndian = uchar(bytes[0]) == 0xFE;
            bytes = bytes.sliced(2);
        }
        return Utf16Text(bytes, bigEndian);
    }
    case Utf8:
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        return QString::fromUtf8(bytes);
    default:
        return decoder.decode(bytes);
    }
}

} // namespace

qsizetype Id3TerminatorSize(uchar encoding) { return IsWide(encoding) ? 2 : 1; }

qsizetype Id3TerminatorAt(QByteArrayView data, uchar encoding) {
    if (!IsWide(encoding))
        return data.indexOf('\0');
    // Steps by whole characters: in the big-endian bytes 01 00 00 41 the two zeros belong to
    // different characters and end nothing.
    for (qsizetype i = 0; i + 1 < data.size(); i += 2)
        if (data[i] == 0 && data[i + 1] == 0)
            return i;
    return -1;
}

QString Id3FrameText(QByteArrayView body, LegacyDecoder &decoder, bool allValues) {
    if (body.isEmpty())
        return {};
    uchar encoding = uchar(body[0]);
    if (encoding <= Utf8)
        body = body.sliced(1);
    else
        encoding = Legacy;
    QString text = CleanText(DecodeValue(TakeValue(body, encoding), encoding, decoder));
    while (allValues && !body.isEmpty()) {
        const QString more = CleanText(DecodeValue(TakeValue(body, encoding), encoding, decoder));
        // Empty values add no slash: "Rock", "", "Pop" becomes "Rock/Pop".
        if (!more.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral("/")) + more;
    }
    return text;
}

QString Id3LyricsText(QByteArrayView body, LegacyDecoder &decoder) {
    if (body.size() < 4)
        return {};
    const uchar encoding = uchar(body[0]) <= Utf8 ? uchar(body[0]) : uchar(Legacy);
    body = body.sliced(4);     // encoding byte and language code
    // The descriptor has to be consumed first, or it would be returned as the lyrics.
    TakeValue(body, encoding); // content descriptor
    return JoinDoubleSpaces(CleanText(DecodeValue(TakeValue(body, encoding), encoding, decoder)));
}

QByteArray Id3Resync(QByteArrayView bytes) {
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        // Only one zero is dropped after each FF: FF 00 00 becomes FF 00.
        if (uchar(bytes[i]) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == 0)
            ++i;
    }
    return out;
}

} // namespace vireon
