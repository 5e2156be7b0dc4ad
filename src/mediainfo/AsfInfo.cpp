// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/AsfInfo.h"

#include "mediainfo/ByteReader.h"
#include "mediainfo/MediaFile.h"
#include "mediainfo/TagText.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace vireon {

namespace {

using Guid = uchar[16];

// Object GUIDs in their in-memory layout.
constexpr Guid kHeaderObject = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kCodecListObject = {0x40, 0x52, 0xD1, 0x86, 0x1D, 0x31, 0xD0, 0x11,
                                   0xA3, 0xA4, 0x00, 0xA0, 0xC9, 0x03, 0x48, 0xF6};
constexpr Guid kContentDescriptionObject = {0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                            0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kExtendedContentDescriptionObject = {0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
                                                    0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};

constexpr Guid kFilePropertiesObject = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                        0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kHeaderExtensionObject = {0xB5, 0x03, 0xBF, 0x5F, 0x2E, 0xA9, 0xCF, 0x11,
                                         0x8E, 0xE3, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
// Inside the header extension. Values too long for the extended content
// description (over 64 KiB, as most covers are) and further values of a name
// it already holds are written here.
constexpr Guid kMetadataObject = {0xEA, 0xCB, 0xF8, 0xC5, 0xAF, 0x5B, 0x77, 0x48,
                                  0x84, 0x67, 0xAA, 0x8C, 0x44, 0xFA, 0x4C, 0xCA};
constexpr Guid kMetadataLibraryObject = {0x94, 0x1C, 0x23, 0x44, 0x98, 0x94, 0xD1, 0x49,
                                         0xA1, 0x41, 0x1D, 0x13, 0x4E, 0x45, 0x70, 0x54};

bool SameGuid(const uchar *a, const Guid &b) { return std::memcmp(a, b, sizeof b) == 0; }

// Reads the fields of one object, never past its end: a length that points
// beyond it ends the object (ok() turns false), not the file.
class ObjectCursor {
public:
    ObjectCursor(ByteReader &reader, qint64 begin, qint64 end) : m_reader(reader), m_pos(begin), m_end(end) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_end; }
    bool skip(qint64 n) { return take(n) >= 0; }
    // A cursor over the next n bytes, which this one steps over.
    ObjectCursor part(qint64 n) {
        const qint64 at = take(n);
        ObjectCursor inner(m_reader, std::max<qint64>(at, 0), at < 0 ? 0 : at + n);
        inner.m_ok = at >= 0;
        return inner;
    }
    quint8 u8() { return quint8(number(1)); }
    quint16 u16() { return number(2); }
    // n raw bytes; valid until the next read, or as long as storage.
    QByteArrayView bytes(qint64 n, QByteArray &storage) {
        const qint64 at = take(n);
        if (at < 0 || n == 0)
            return {};
        return m_reader.bytes(at, qsizetype(n), storage);
    }
    quint32 u32() { return number(4); }
    quint64 u64() {
        // Two statements: the order of reads within one expression is unspecified.
        const quint64 low = u32();
        return low | quint64(u32()) << 32;
    }
    // UTF-16LE text up to and without its zero; ok() turns false when the
    // cursor's end comes first.
    QString zeroTerminatedText() {
        QString text;
        for (quint16 c = u16(); c != 0 && m_ok; c = u16())
            text += QChar(c);
        return text;
    }
    void skipZeroTerminatedText() {
        while (u16() != 0 && m_ok) {
        }
    }
    // UTF-16LE text of n bytes, cleaned; into's storage is reused where it
    // has room.
    QString text(qint64 n, QString into = {}) {
        const qint64 at = take(n);
        if (at < 0 || n == 0)
            return {};
        QByteArray storage;
        return CleanText(Utf16Text(m_reader.bytes(at, qsizetype(n), storage), false, std::move(into)));
    }

private:
    qint64 take(qint64 n) {
        if (!m_ok || n < 0 || n > m_end - m_pos) {
            m_ok = false;
            return -1;
        }
        const qint64 at = m_pos;
        m_pos += n;
        return at;
    }
    quint32 number(int n) {
        const qint64 at = take(n);
        if (at < 0)
            return 0;
        const uchar *p = m_reader.peek(at, n);
        return n == 1 ? p[0] : n == 2 ? Le16(p) : Le32(p);
    }

    ByteReader &m_reader;
    qint64 m_pos, m_end;
    bool m_ok = true;
};

void ReadCodecList(ObjectCursor &c, TrackInfo &info) {
    c.skip(16); // reserved GUID
    for (quint32 count = c.u32(); count > 0 && c.ok(); --count) {
        const quint16 type = c.u16();
        c.skip(qint64(c.u16()) * 2); // codec name
        const QString description = c.text(qint64(c.u16()) * 2);
        c.skip(c.u16()); // codec information
        if (!c.ok())
            return;
        if (type == 1) {
            info.Kind |= MediaVideo;
        } else if (type == 2 && description.contains(u',')) {
            // "64 kbps, 44 kHz, stereo 1-pass CBR"
            const QList<QStringView> pieces = QStringView(description).split(u',');
            if (pieces[0].contains(u"kbps", Qt::CaseInsensitive))
                info.BitRate = NumberText(LeadingNumber(pieces[0])) + QStringLiteral("Kbps");
            if (pieces[1].contains(u"khz", Qt::CaseInsensitive))
                info.SampleRate = NumberText(LeadingNumber(pieces[1])) + QStringLiteral("KHz");
        }
    }
}

// The play duration (100-ns units) less the preroll (ms) that it counts
// but nobody hears.
void ReadFileProperties(ObjectCursor &c, TrackInfo &info) {
    c.skip(16 + 8 + 8 + 8); // file id, file size, creation date, packet count
    // Little-endian 64-bit numbers, low half first (two statements: the
    // order of reads within one expression is unspecified).
    const quint64 playLow = c.u32();
    const quint64 play = playLow | quint64(c.u32()) << 32;
    c.skip(8); // send duration
    const quint64 prerollLow = c.u32();
    const quint64 preroll = prerollLow | quint64(c.u32()) << 32;
    if (!c.ok())
        return;
    const double seconds = double(play) / 1e7 - double(preroll) / 1e3;
    info.Seconds = seconds >= 1 && seconds < double(INT32_MAX) ? int32_t(seconds) : 0;
}

void ReadContentDescription(ObjectCursor &c, TrackInfo &info) {
    const quint16 titleLength = c.u16(), authorLength = c.u16(), copyrightLength = c.u16();
    c.skip(4); // description and rating lengths: not read
    if (QString title = c.text(titleLength); c.ok())
        info.Title = title;
    if (QString author = c.text(authorLength); c.ok())
        info.Artist = author;
    if (!c.ok())
        return;
    const double year = LeadingNumber(info.Year);
    if (year >= 1900 && year <= 2100)
        return;
    // "(C) 2004 Some Label": the first piece that is a positive number.
    const QString copyright = c.text(copyrightLength);
    for (const QStringView piece : QStringView(copyright).split(u' ')) {
        const double n = LeadingNumber(piece);
        if (n > 0) {
            info.Year = NumberText(n);
            return;
        }
    }
}

// What a descriptor's value sets, by the descriptor's name in lower case.
enum class Descriptor {
    None,
    Title,
    Author,
    AlbumArtist,
    Writer,
    Composer,
    AlbumTitle,
    Lyrics,
    OriginalReleaseYear,
    Year,
    Picture
};

// The longest name looked for: "wm/originalreleaseyear".
constexpr qsizetype kLongestName = 22;

Descriptor DescriptorNamed(std::u16string_view name) {
    static constexpr std::pair<std::u16string_view, Descriptor> kNames[] = {
        {u"title", Descriptor::Title},
        {u"author", Descriptor::Author},
        {u"wm/albumartist", Descriptor::AlbumArtist},
        {u"wm/writer", Descriptor::Writer},
        {u"wm/composer", Descriptor::Composer},
        {u"wm/albumtitle", Descriptor::AlbumTitle},
        {u"wm/lyrics", Descriptor::Lyrics},
        {u"wm/originalreleaseyear", Descriptor::OriginalReleaseYear},
        {u"wm/year", Descriptor::Year},
        {u"wm/picture", Descriptor::Picture},
    };
    for (const auto &[known, descriptor] : kNames)
        if (name == known)
            return descriptor;
    return Descriptor::None;
}

// A descriptor's name (UTF-16LE) as the table names it: without its NULs and
// the spaces around it, ASCII letters in lower case, straight from the bytes
// (a file has a dozen descriptors, most of them not looked for). A name with
// any other character matches none: no other character lowers to a letter of
// the table's names.
Descriptor DescriptorNamed(QByteArrayView bytes) {
    const uchar *p = reinterpret_cast<const uchar *>(bytes.data());
    qsizetype begin = 0, end = bytes.size() / 2;
    auto unit = [p](qsizetype i) { return char16_t(Le16(p + 2 * i)); };
    auto blank = [](char16_t c) { return c == 0 || c == u' '; };
    while (begin < end && blank(unit(begin)))
        ++begin;
    while (end > begin && blank(unit(end - 1)))
        --end;
    char16_t name[kLongestName];
    qsizetype n = 0;
    for (qsizetype i = begin; i < end; ++i) {
        char16_t c = unit(i);
        if (c == 0)
            continue;
        if (c >= 0x80 || n == kLongestName)
            return Descriptor::None;
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        name[n++] = c;
    }
    return DescriptorNamed(std::u16string_view(name, size_t(n)));
}

void ApplyDescriptor(Descriptor descriptor, const QString &value, TrackInfo &info) {
    switch (descriptor) {
    case Descriptor::None:
    case Descriptor::Picture:
        break;
    case Descriptor::Title:
        info.Title = value;
        break;
    case Descriptor::Author:
        if (info.Artist.isEmpty())
            info.Artist = value;
        break;
    case Descriptor::AlbumArtist:
        info.Artist = value;
        break;
    case Descriptor::Writer:
        info.Lyricist = value;
        break;
    case Descriptor::Composer:
        info.Composer = value;
        break;
    case Descriptor::AlbumTitle:
        info.Album = value;
        break;
    case Descriptor::Lyrics:
        info.Lyrics = JoinDoubleSpaces(value);
        break;
    case Descriptor::OriginalReleaseYear:
        if (info.Year.isEmpty())
            info.Year = NumberText(LeadingNumber(value));
        break;
    case Descriptor::Year:
        info.Year = NumberText(LeadingNumber(value));
        break;
    }
}

// A "WM/Picture" value: picture type, data length, MIME type, description,
// data, all within the value. Its data is read only when it would be taken.
void ReadPicture(ObjectCursor value, CoverChoice &cover) {
    const int type = value.u8();
    if (!value.ok() || !cover.wants(type))
        return;
    const quint32 length = value.u32();
    const QString mimeType = value.zeroTerminatedText();
    value.skipZeroTerminatedText(); // description
    if (!value.ok() || length == 0 || length > kMaxCoverBytes)
        return;
    QByteArray storage;
    const QByteArrayView data = value.bytes(length, storage);
    if (value.ok())
        cover.offer(type, data, mimeType);
}

// The records of a metadata or metadata library object, for their pictures.
void ReadMetadataPictures(ObjectCursor &c, CoverChoice &cover) {
    QByteArray storage; // for a name longer than a block
    for (quint16 count = c.u16(); count > 0 && c.ok() && cover.wantsMore(); --count) {
        c.skip(4); // language list index, stream number
        const quint16 nameLength = c.u16();
        const quint16 type = c.u16();
        const quint32 length = c.u32();
        const Descriptor descriptor = DescriptorNamed(c.bytes(nameLength, storage));
        ObjectCursor value = c.part(length);
        if (c.ok() && descriptor == Descriptor::Picture && type == 1)
            ReadPicture(value, cover);
    }
}

// The objects the header extension holds; only the metadata ones are read.
void ReadHeaderExtension(ObjectCursor &c, CoverChoice &cover) {
    c.skip(16 + 2); // reserved GUID and number
    ObjectCursor objects = c.part(c.u32());
    QByteArray storage;
    while (objects.ok() && !objects.atEnd() && cover.wantsMore()) {
        uchar guid[16];
        const QByteArrayView id = objects.bytes(16, storage);
        if (!objects.ok())
            return;
        std::memcpy(guid, id.data(), sizeof guid);
        const quint64 size = objects.u64();
        if (size < 24 || size > quint64(INT64_MAX))
            return; // a broken size: what follows cannot be found
        ObjectCursor body = objects.part(qint64(size - 24));
        if (objects.ok() && (SameGuid(guid, kMetadataObject) || SameGuid(guid, kMetadataLibraryObject)))
            ReadMetadataPictures(body, cover);
    }
}

void ReadExtendedContentDescription(ObjectCursor &c, TrackInfo &info, CoverChoice *cover) {
    QByteArray storage; // for a name longer than a block
    for (quint16 count = c.u16(); count > 0 && c.ok(); --count) {
        const Descriptor descriptor = DescriptorNamed(c.bytes(c.u16(), storage));
        const quint16 type = c.u16();
        const quint16 length = c.u16();
        if (descriptor == Descriptor::Picture && type == 1) {
            ObjectCursor value = c.part(length);
            if (cover && c.ok())
                ReadPicture(value, *cover);
            continue;
        }
        switch (type) {
        case 0: // string
        case 1: // byte array
            if (descriptor == Descriptor::None || descriptor == Descriptor::Picture)
                c.skip(length); // a value nothing takes is not decoded
            else if (QString value = c.text(length); c.ok())
                ApplyDescriptor(descriptor, value, info);
            break;
        case 2: // boolean
        case 3: // 32-bit
            c.skip(4);
            break;
        case 4:
            c.skip(8);
            break;
        case 5:
            c.skip(2);
            break;
        default:
            break; // unknown: the next descriptor starts where its value would
        }
    }
}

} // namespace

QString GuidToString(const uchar guid[16]) {
    const uchar *g = guid;
    return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(Le32(g)),
                             unsigned(Le16(g + 4)), unsigned(Le16(g + 6)), g[8], g[9], g[10], g[11], g[12],
                             g[13], g[14], g[15]);
}

bool ReadAsfInfo(QIODevice &device, TrackInfo &info, CoverPicture *cover) {
    ByteReader reader(device);
    return ReadAsfInfo(reader, info, cover);
}

bool ReadAsfInfo(ByteReader &reader, TrackInfo &info, CoverPicture *cover) {
    const uchar *header = reader.peek(0, 30);
    if (!SameGuid(header, kHeaderObject) || reader.failed())
        return false;
    const quint64 headerSize = Le64(header + 16);
    quint32 count = Le32(header + 24);
    // The objects lie inside the header object, which lies inside the file.
    const qint64 limit =
        headerSize >= 30 && headerSize <= quint64(reader.size()) ? qint64(headerSize) : reader.size();

    TrackInfo work = info;
    CoverChoice pictures;
    CoverChoice *const choice = cover ? &pictures : nullptr;
    for (qint64 pos = 30; count > 0 && pos + 24 <= limit && !reader.failed(); --count) {
        uchar guid[16];
        std::memcpy(guid, reader.peek(pos, 24), sizeof guid);
        const quint64 size = Le64(reader.peek(pos + 16, 8));
        if (size < 24 || size > quint64(limit - pos))
            break; // a broken size: the walk cannot go on, what it read stands
        ObjectCursor c(reader, pos + 24, pos + qint64(size));
        if (SameGuid(guid, kCodecListObject))
            ReadCodecList(c, work);
        else if (SameGuid(guid, kFilePropertiesObject))
            ReadFileProperties(c, work);
        else if (SameGuid(guid, kContentDescriptionObject))
            ReadContentDescription(c, work);
        else if (SameGuid(guid, kExtendedContentDescriptionObject))
            ReadExtendedContentDescription(c, work, choice);
        else if (choice && SameGuid(guid, kHeaderExtensionObject))
            ReadHeaderExtension(c, *choice);
        pos += qint64(size);
    }
    if (reader.failed())
        return false;
    info = std::move(work);
    if (cover && pictures.found())
        *cover = pictures.take();
    return true;
}

bool ReadAsfInfo(TrackInfo &info, CoverPicture *cover) {
    const MediaFile file(info.Path);
    if (!file.isOpen())
        return false;
    ByteReader reader(file.fd(), file.size());
    return ReadAsfInfo(reader, info, cover);
}

} // namespace vireon
