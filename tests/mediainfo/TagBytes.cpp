// SPDX-License-Identifier: GPL-3.0-or-later
#include "TagBytes.h"

#include <QBuffer>
#include <QFile>

#include <QtEndian>
#include <gtest/gtest.h>

namespace vireon {
// Turns plain values into the exact bytes of ID3, ASF, FLAC and Xiph structures, so that a test
// can state its input to the byte. The builders nest: a payload goes into AsfObject or Frame, and
// that into AsfFile or Tag. The inner part has to be finished first, because the outer one writes
// the size of the bytes it is given. Where a builder takes a count or size override, the declared
// number changes and the bytes do not, which is how broken files are made. CheckCases runs a table
// of such inputs through a reader, and PrintTo words the records when a comparison fails.
void PrintTo(const TrackInfo &i, std::ostream *os) {
    *os << "{Kind " << i.Kind;
    // The table holds pointers, so the strings of the record are not copied. A text member added
    // to TrackInfo needs its own row here, or a failure that turns on it prints two records that
    // look alike.
    const std::pair<const char *, const QString *> members[] = {
        {"Title", &i.Title},       {"Artist", &i.Artist},   {"Album", &i.Album},
        {"Year", &i.Year},         {"Lyrics", &i.Lyrics},   {"Lyricist", &i.Lyricist},
        {"Composer", &i.Composer}, {"BitRate", &i.BitRate}, {"SampleRate", &i.SampleRate},
    };
    for (const auto &[name, value] : members)
        if (!value->isEmpty())
            *os << ", " << name << " \"" << value->toStdString() << '"';
    // A length of 0 is left out like an empty text, so a missing Seconds in a failure message
    // means 0.
    if (i.Seconds != 0)
        *os << ", Seconds " << i.Seconds;
    *os << '}';
}
} // namespace vireon

namespace tagbytes {

QByteArray Gbk(const QString &text) { return vireon::CodePage().encode(text); }

QByteArray Utf16Le(const QString &text) {
    // Works on UTF-16 code units: a character beyond U+FFFF gives its two halves, four bytes in
    // all, and half a pair passes through as it is. No byte-order mark or terminator is added;
    // callers append Zeros(2) where the format wants one.
    QByteArray out;
    for (QChar c : text) {
        // Shifts rather than a memory copy fix the order on a host of either endianness: 'A'
        // (U+0041) gives 41 00.
        out += char(c.unicode() & 0xFF);
        out += char(c.unicode() >> 8);
    }
    return out;
}

QByteArray Zeros(qsizetype n) { return QByteArray(n, '\0'); }

QByteArray Le32Bytes(quint32 v) {
    QByteArray out(4, '\0');
    // Writes four bytes straight into the array, so its length has to match the width of v.
    qToLittleEndian(v, out.data());
    return out;
}

QByteArray Be32Bytes(quint32 v) {
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

QByteArray XiphComments(const QList<QByteArray> &entries, qint64 count) {
    // The 6 is the length of "vendor" and has to change with it. A negative count stands for the
    // real number of entries, so 0 is a usable override: a list that declares nothing although
    // entries follow.
    QByteArray out = Le32Bytes(6) + "vendor" + Le32Bytes(quint32(count < 0 ? entries.size() : count));
    for (const QByteArray &e : entries)
        out += Le32Bytes(quint32(e.size())) + e;
    return out;
}

namespace {
// Pads by the full size and then cuts, which covers short and long values alike: "X" in a field of
// 30 gets 29 zeros, and a title of 40 bytes loses its last 10.
QByteArray Field(const QByteArray &value, qsizetype size) { return (value + Zeros(size)).left(size); }
// Highest byte first: Be(200, 3) is 00 00 C8. Bits above the asked width are dropped. bytes may be
// at most 4, since a 32-bit number cannot be shifted further.
QByteArray Be(quint32 n, int bytes) {
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((n >> (8 * i)) & 0xFF);
    return out;
}
// Lowest byte first: Le(24, 2) is 18 00. The 64-bit argument allows widths up to 8, which the
// object sizes of ASF need.
QByteArray Le(quint64 n, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((n >> (8 * i)) & 0xFF);
    return out;
}
// The number is the encoding byte of ID3v2. An empty text in encoding 1 still yields the two bytes
// of the mark, so an empty descriptor is not empty in the frame. Numbers other than 1 to 3 fall to
// the code page, 0 among them.
QByteArray Encoded(int encoding, const QString &text) {
    switch (encoding) {
    case 1:
        return QByteArray("\xFF\xFE") + Utf16Le(text);
    case 2: {
        QByteArray out;
        for (QChar c : text)
            out += Be(c.unicode(), 2);
        return out;
    }
    case 3:
        return text.toUtf8();
    default:
        return Gbk(text);
    }
}
// In UTF-16 the end is a whole zero code unit; a single 00 would be half of one and shift the text
// behind it by a byte.
QByteArray Terminator(int encoding) { return encoding == 1 || encoding == 2 ? Zeros(2) : Zeros(1); }
} // namespace

QByteArray Id3v1(const QByteArray &title, const QByteArray &artist, const QByteArray &album,
                 const QByteArray &year, const QByteArray &id) {
    // The widths add up to the fixed 128: 3 + 30 + 30 + 30 + 4 + 30 (comment) + 1 (genre). Field
    // keeps that sum whatever the lengths of the arguments. An id other than "TAG" gives a block
    // of the right size without its marker.
    return Field(id, 3) + Field(title, 30) + Field(artist, 30) + Field(album, 30) + Field(year, 4) +
           Zeros(30) + char(12);
}

QByteArray Text(int encoding, const QString &text) { return char(encoding) + Encoded(encoding, text); }

QByteArray Lyrics(int encoding, const QByteArray &language, const QString &descriptor,
                  const QString &lyrics) {
    // The descriptor needs its terminator because the lyrics start right behind it; the lyrics end
    // with the frame and get none. language is copied unpadded, so callers pass exactly three
    // bytes.
    return char(encoding) + language + Encoded(encoding, descriptor) + Terminator(encoding) +
           Encoded(encoding, lyrics);
}

QByteArray Picture(int encoding, const QByteArray &mime, int type, const QString &description,
                   const QByteArray &data, int version) {
    // The format of version 2 has a fixed width and needs no end mark; a MIME type varies in
    // length and is closed by one zero byte, whatever the text encoding.
    const QByteArray format = version == 2 ? mime : mime + '\0';
    return char(encoding) + format + char(type) + Encoded(encoding, description) + Terminator(encoding) +
           data;
}

// Seven bits go into a byte and the top bit stays clear, so a size cannot look like an MPEG sync.
// 300 is 2 * 128 + 44 and gives 00 00 02 2C. Bits above the 28th are lost.
QByteArray Syncsafe(quint32 n) {
    return QByteArray() + char((n >> 21) & 0x7F) + char((n >> 14) & 0x7F) + char((n >> 7) & 0x7F) +
           char(n & 0x7F);
}

QByteArray Frame(const QByteArray &id, const QByteArray &body, int version, uchar flags) {
    // Version 2 headers have no flag bytes, so flags is ignored here.
    if (version == 2)
        return id + Be(quint32(body.size()), 3) + body;
    // The two forms part from 128 on: a body of 200 bytes is 00 00 00 C8 in version 3 and 00 00 01
    // 48 in version 4. flags is merely recorded; a body that a flag says is transformed has to
    // arrive that way.
    const QByteArray size = version == 4 ? Syncsafe(quint32(body.size())) : Be(quint32(body.size()), 4);
    return id + size + char(0) + char(flags) + body;
}

QByteArray Tag(const QByteArray &frames, int version, uchar flags, qsizetype padding) {
    // The tag size is syncsafe whatever the version. It counts frames and padding but not these
    // ten header bytes: 20 bytes of frames with 10 of padding declare 30.
    return QByteArray("ID3") + char(version) + char(0) + char(flags) +
           Syncsafe(quint32(frames.size() + padding)) + frames + Zeros(padding);
}

QByteArray Unsynchronise(const QByteArray &bytes) {
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        // FF FB becomes FF 00 FB, and FF 41 stays. FF 00 becomes FF 00 00, or undoing the scheme
        // would swallow a genuine zero. A final FF is stuffed too, as what follows it is unknown
        // here; testing for the end first also keeps bytes[i + 1] inside the array. The casts
        // matter where char is signed, since FF would compare as -1.
        if (uchar(bytes[i]) == 0xFF &&
            (i + 1 == bytes.size() || uchar(bytes[i + 1]) >= 0xE0 || bytes[i + 1] == 0))
            out += char(0);
    }
    return out;
}

QByteArray Audio(uchar b1, uchar b2) {
    return QByteArray() + char(0xFF) + char(b1) + char(b2) + char(0) + Zeros(60);
}

QByteArray AsfObject(AsfGuid guid, const QByteArray &payload) {
    // Indexed by AsfGuid, so the rows have to stay in the order of that enum.
    static const char *const kGuids[] = {
        "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C",
        "\x40\x52\xD1\x86\x1D\x31\xD0\x11\xA3\xA4\x00\xA0\xC9\x03\x48\xF6",
        "\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C",
        "\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50",
        "\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", // file properties
        "\xB5\x03\xBF\x5F\x2E\xA9\xCF\x11\x8E\xE3\x00\xC0\x0C\x20\x53\x65",
        "\xEA\xCB\xF8\xC5\xAF\x5B\x77\x48\x84\x67\xAA\x8C\x44\xFA\x4C\xCA",
        "\x94\x1C\x23\x44\x98\x94\xD1\x49\xA1\x41\x1D\x13\x4E\x45\x70\x54",
    };
    // The length 16 is given because a GUID may contain zero bytes, at which a plain C string
    // would end. The size counts the GUID and the size field as well: an empty payload declares
    // 24, and the payload starts at offset 24.
    return QByteArray(kGuids[int(guid)], 16) + Le(quint64(24 + payload.size()), 8) + payload;
}

QByteArray AsfFile(std::initializer_list<QByteArray> objects, qint64 countOverride) {
    QByteArray body;
    for (const QByteArray &o : objects)
        body += o;
    // Negative means no override, which leaves 0 free for a header that claims to hold no objects.
    const quint64 count = countOverride >= 0 ? quint64(countOverride) : objects.size();
    // The objects lie inside the header object, so its size covers them. They begin at offset 30:
    // 24 for the object header, 4 for the count and 2 fixed bytes.
    QByteArray header = AsfObject(AsfGuid::Header, Le(count, 4) + char(1) + char(2) + body);
    return header + Zeros(50); // where the data object would begin
}

QByteArray ContentDescription(const QString &title, const QString &author, const QString &copyright) {
    // An empty text takes no bytes at all and has length 0; other texts count their terminator, so
    // "T" has length 4.
    auto text = [](const QString &s) { return s.isEmpty() ? QByteArray() : Utf16Le(s) + Zeros(2); };
    const QByteArray t = text(title), a = text(author), c = text(copyright);
    // Five lengths in bytes come first and the texts follow in the same order. The last two are 0
    // and have no text. The title's length is at offset 24 of the object, where a test can patch
    // it.
    return AsfObject(AsfGuid::ContentDescription,
                     Le(t.size(), 2) + Le(a.size(), 2) + Le(c.size(), 2) + Le(0, 2) + Le(0, 2) + t + a + c);
}

QByteArray ExtendedContentDescription(std::initializer_list<Descriptor> descriptors) {
    QByteArray payload = Le(descriptors.size(), 2);
    for (const Descriptor &d : descriptors) {
        const QByteArray name = Utf16Le(d.name) + Zeros(2);
        // Both lengths are in bytes, the name's with its terminator. The value is written as given
        // whatever the type, so a row may pair a type with a value of another size.
        payload += Le(name.size(), 2) + name + Le(d.type, 2) + Le(d.value.size(), 2) + d.value;
    }
    return AsfObject(AsfGuid::ExtendedContentDescription, payload);
}

QByteArray MetadataObject(AsfGuid guid, std::initializer_list<Descriptor> records) {
    QByteArray payload = Le(records.size(), 2);
    for (const Descriptor &d : records) {
        const QByteArray name = Utf16Le(d.name) + Zeros(2);
        // Unlike an extended descriptor, a record puts its lengths ahead of both name and value,
        // and the value's length takes four bytes.
        payload +=
            Le(0, 2) + Le(0, 2) + Le(name.size(), 2) + Le(d.type, 2) + Le(d.value.size(), 4) + name + d.value;
    }
    return AsfObject(guid, payload);
}

QByteArray HeaderExtension(std::initializer_list<QByteArray> objects) {
    QByteArray inner;
    for (const QByteArray &o : objects)
        inner += o;
    // The inner objects start 22 bytes into the payload (16 + 2 + 4). For AsfFile the result
    // counts as one object, however many it holds.
    return AsfObject(AsfGuid::HeaderExtension, Zeros(16) + Le(6, 2) + Le(inner.size(), 4) + inner);
}

QByteArray WmPicture(int type, const QString &mime, const QString &description, const QByteArray &data,
                     qint64 dataLength) {
    // The length covers the image bytes alone, not the two texts between it and them. An empty
    // text still leaves its two zero bytes.
    return char(type) + Le(dataLength >= 0 ? quint64(dataLength) : quint64(data.size()), 4) + Utf16Le(mime) +
           Zeros(2) + Utf16Le(description) + Zeros(2) + data;
}

QByteArray CodecList(std::initializer_list<CodecEntry> entries) {
    QByteArray payload = Zeros(16) + Le(entries.size(), 4);
    for (const CodecEntry &e : entries) {
        const QByteArray name = Utf16Le(QStringLiteral("Codec")) + Zeros(2);
        const QByteArray description = Utf16Le(e.description) + Zeros(2);
        // These lengths count characters, not bytes as in the descriptors: "Codec" with its
        // terminator is 12 bytes and declares 6. The final 2 is the byte length of the codec
        // information after it.
        payload += Le(e.type, 2) + Le(name.size() / 2, 2) + name + Le(description.size() / 2, 2) +
                   description + Le(2, 2) + "\x61\x01";
    }
    return AsfObject(AsfGuid::CodecList, payload);
}

QByteArray FlacMetadataBlock(int type, const QByteArray &body, bool last, qint64 size) {
    const quint32 n = quint32(size < 0 ? body.size() : size);
    // One byte holds the last-block bit above a 7-bit type, so a final block of type 4 starts with
    // 84. The length has 24 bits, high byte first; larger numbers lose their top byte.
    return QByteArray(1, char((last ? 0x80 : 0) | type)) + char(n >> 16) + char(n >> 8) + char(n) + body;
}

QByteArray FlacStreamInfo(quint32 rate, quint64 frames, bool last) {
    // Block sizes and frame sizes, then rate (20 bits), channels - 1 (3),
    // bits - 1 (5) and frames (36), then the MD5 of the audio.
    QByteArray body(10, '\0');
    // Fixes stereo (1) and 16 bits (15). A rate of 44100 with fewer than 2^32 frames gives 0A C4
    // 42 F0. The rate must fit 20 bits and frames 36, or they run into their neighbours. The whole
    // body comes to the 34 bytes of a STREAMINFO.
    body += Be32Bytes(rate << 12 | 1u << 9 | 15u << 4 | quint32(frames >> 32));
    body += Be32Bytes(quint32(frames));
    body += QByteArray(16, '\0');
    return FlacMetadataBlock(0, body, last);
}

QByteArray FlacComments(const QList<QByteArray> &entries, bool last) {
    return FlacMetadataBlock(4, XiphComments(entries), last);
}

QByteArray FlacPicture(quint32 type, const QByteArray &mime, const QByteArray &data, qint64 dataSize) {
    // The fixed fields are a description of 4 bytes, a width and height of 1, a depth of 24 bits
    // and no palette.
    return Be32Bytes(type) + Be32Bytes(quint32(mime.size())) + mime + Be32Bytes(4) + "desc" + Be32Bytes(1) +
           Be32Bytes(1) + Be32Bytes(24) + Be32Bytes(0) +
           Be32Bytes(quint32(dataSize < 0 ? data.size() : dataSize)) + data;
}

QByteArray FlacFile(const QByteArray &blocks, const QByteArray &audio) { return "fLaC" + blocks + audio; }

void CheckCases(const std::vector<ReaderCase> &cases, const DeviceReader &read) {
    for (const ReaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // QBuffer wants an array it may modify, and the case is const. The copy is declared before
        // the buffer, so it also outlives it.
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        // A failed ASSERT leaves the function, and the remaining cases with it; the two EXPECTs
        // below let the table go on.
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        // Starting from the given record tells a reader that leaves a field alone from one that
        // clears it.
        vireon::TrackInfo info = c.given;
        EXPECT_EQ(read(buffer, info), c.result);
        EXPECT_EQ(info, c.expected);
    }
}

// m_path is built from m_dir, which works because m_dir is declared first. The folder is deleted
// with the object, so it has to outlive its users. f closes at the end of the constructor, so the
// bytes are written out by the time path() can be called.
TempFile::TempFile(const QString &name, const QByteArray &bytes) : m_path(m_dir.filePath(name)) {
    QFile f(m_path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace tagbytes
