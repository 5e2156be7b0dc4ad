// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/RawTags.h"

#include "mediainfo/Id3v2.h"

#include <algorithm>
#include <cstring>

namespace vireon {

namespace {

// Little-endian 32-bit at data[at], when it lies inside.
bool TakeLe32(QByteArrayView data, qsizetype &at, quint32 &value) {
    // The room is found by subtraction, so no sum past the end is formed. On failure at and value
    // stay untouched.
    if (at < 0 || data.size() - at < 4)
        return false;
    value = Le32(reinterpret_cast<const uchar *>(data.data() + at));
    at += 4;
    return true;
}

// The member a key names, the first time it is met.
QByteArray *Slot(RawTagTexts &texts, QByteArrayView key, const char *title, const char *artist,
                 const char *album) {
    QByteArray *slot = nullptr;
    if (key.compare(title, Qt::CaseInsensitive) == 0)
        slot = &texts.title;
    else if (key.compare(artist, Qt::CaseInsensitive) == 0)
        slot = &texts.artist;
    else if (key.compare(album, Qt::CaseInsensitive) == 0)
        slot = &texts.album;
    // A filled slot is no longer null, so a repeated key gets nullptr and the first value stands.
    // This relies on Assign never leaving a slot null.
    return slot && slot->isNull() ? slot : nullptr;
}

void Assign(QByteArray *slot, QByteArrayView value) {
    *slot = value.toByteArray();
    // Null means absent both to Slot and to callers; left null, an empty first value would let a
    // later duplicate take its place.
    if (slot->isNull())
        *slot = QByteArray(""); // present, if empty
}

} // namespace

void WalkXiphComments(QByteArrayView data,
                      const std::function<void(QByteArrayView key, QByteArrayView value)> &take) {
    qsizetype at = 0;
    quint32 vendor = 0, count = 0;
    // The length is checked against what is left before it is cast and added, so at never passes
    // the end of data.
    if (!TakeLe32(data, at, vendor) || vendor > quint64(data.size() - at))
        return;
    at += qsizetype(vendor);
    if (!TakeLe32(data, at, count))
        return;
    // count comes from the data and may be huge, but every turn uses at least the four length
    // bytes, so the data's size bounds the loop.
    for (quint32 i = 0; i < count; ++i) {
        quint32 length = 0;
        if (!TakeLe32(data, at, length) || length > quint64(data.size() - at))
            break;
        const QByteArrayView entry = data.sliced(at, qsizetype(length));
        at += qsizetype(length);
        // The first '=' splits the entry: "TITLE=a=b" gives key TITLE and value a=b. An entry with
        // no '=' or with nothing before it is skipped.
        const qsizetype equals = entry.indexOf('=');
        if (equals > 0)
            take(entry.first(equals), entry.sliced(equals + 1));
    }
}

RawTagTexts ParseXiphComments(QByteArrayView data) {
    RawTagTexts texts;
    // The views point into data, but Assign copies the bytes, so the returned texts can outlive
    // it.
    WalkXiphComments(data, [&](QByteArrayView key, QByteArrayView value) {
        if (QByteArray *slot = Slot(texts, key, "TITLE", "ARTIST", "ALBUM"))
            Assign(slot, value);
    });
    return texts;
}

RawTagTexts ParseRiffInfo(QByteArrayView data) {
    RawTagTexts texts;
    for (qsizetype at = 0; data.size() - at >= 8;) {
        const QByteArrayView id = data.sliced(at, 4);
        quint32 size = Le32(reinterpret_cast<const uchar *>(data.data() + at + 4));
        at += 8;
        // A size that runs past the list is cut to what is there, so a truncated last field still
        // yields its text.
        size = quint32(std::min<quint64>(size, quint64(data.size() - at)));
        QByteArrayView value = data.sliced(at, qsizetype(size));
        // Sub-chunks are padded to even lengths: a size of 5 moves on by 6. After an odd last one
        // at may stand one past the end; the signed difference in the loop condition then ends the
        // walk.
        at += qsizetype(size) + (size & 1);
        // NUL-terminated, sometimes padded with more NULs.
        if (const qsizetype nul = value.indexOf('\0'); nul >= 0)
            value = value.first(nul);
        if (QByteArray *slot = Slot(texts, id, "INAM", "IART", "IPRD"))
            Assign(slot, value);
    }
    return texts;
}

qint64 FlacMetadataStart(ByteReader &reader) {
    const qint64 pos = Id3v2TagSize(reader);
    if (std::memcmp(reader.peek(pos, 4), "fLaC", 4) != 0 || reader.failed())
        return -1;
    return pos + 4;
}

qint64 WalkFlacBlocks(ByteReader &reader, qint64 start, const std::function<bool(const FlacBlock &)> &visit) {
    qint64 pos = start;
    // A FLAC file holds a handful of blocks; a walk of more is no FLAC file.
    for (int i = 0; i < 1024 && pos + 4 <= reader.size() && !reader.failed(); ++i) {
        const uchar *h = reader.peek(pos, 4);
        // The top bit marks the last block and the other seven hold the type: 0x84 is a last block
        // of type 4.
        const bool last = h[0] & 0x80;
        const FlacBlock block{h[0] & 0x7F, pos + 4, Be24(h + 1)};
        // visit is called only once the body is known to lie inside the file, so it may read all
        // of it. Its false gives -1 even for the last block.
        if (reader.failed() || block.at + block.size > reader.size() || !visit(block))
            return -1;
        pos = block.at + block.size;
        // The reader is tested once more because visit may have read through it.
        if (last)
            return reader.failed() ? -1 : pos;
    }
    return -1;
}

QByteArray FlacCommentBlock(ByteReader &reader) {
    const qint64 start = FlacMetadataStart(reader);
    if (start < 0)
        return {};
    QByteArray body;
    // The walk's result is ignored: stopping at the comment block gives -1 too, and body alone
    // tells whether it was found. A block over the limit also ends the search, with body empty.
    WalkFlacBlocks(reader, start, [&](const FlacBlock &block) {
        if (block.type != FlacVorbisComment)
            return true;
        if (block.size <= kMaxRawTag)
            body = reader.read(block.at, qsizetype(block.size));
        return false;
    });
    return body;
}

QByteArray OggCommentPacket(ByteReader &reader) {
    // Packets of the first page's stream, joined over their pages' lacing
    // values: the first is the identification header, the second the comments.
    QByteArray packet;
    int packetIndex = 0;
    quint32 serial = 0;
    bool first = true;
    for (qint64 pos = 0; pos + 27 <= reader.size() && !reader.failed();) {
        uchar h[27];
        // Copied out, so the fields stay usable whatever the next peek does to the reader's
        // buffer.
        std::memcpy(h, reader.peek(pos, 27), sizeof h);
        if (std::memcmp(h, "OggS", 4) != 0)
            return {};
        const quint32 pageSerial = Le32(h + 14);
        if (first)
            serial = pageSerial;
        first = false;
        const int segments = h[26];
        uchar lacing[255];
        std::memcpy(lacing, reader.peek(pos + 27, segments), size_t(segments));
        qint64 body = pos + 27 + segments;
        // Header, lacing table and the sum of the lacing values: two segments of 255 and 10 make
        // 27 + 2 + 265 = 294 bytes.
        qint64 pageSize = 27 + segments;
        for (int i = 0; i < segments; ++i)
            pageSize += lacing[i];
        if (pos + pageSize > reader.size())
            return {};
        // Pages of other streams are stepped over whole, so interleaved streams cannot mix into
        // the packet.
        if (pageSerial == serial) {
            for (int i = 0; i < segments; ++i) {
                if (packetIndex == 1) {
                    if (packet.size() + lacing[i] > kMaxRawTag)
                        return {};
                    packet += reader.read(body, lacing[i]);
                }
                body += lacing[i];
                // A value below 255 ends a packet: 600 bytes are laced 255, 255, 90, and 510 bytes
                // 255, 255, 0. A page that ends on 255 leaves the packet open, and the next page
                // of this stream continues it.
                if (lacing[i] < 255) {
                    if (packetIndex == 1) {
                        if (packet.startsWith("\3vorbis"))
                            return packet.sliced(7);
                        if (packet.startsWith("OpusTags"))
                            return packet.sliced(8);
                        return {};
                    }
                    ++packetIndex;
                }
            }
        }
        pos += pageSize;
    }
    return {};
}

QByteArray RiffChunk(ByteReader &reader, QByteArrayView id, QByteArrayView listType) {
    const uchar *h = reader.peek(0, 12);
    if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0)
        return {};
    for (qint64 pos = 12; pos + 8 <= reader.size() && !reader.failed();) {
        uchar c[12];
        std::memcpy(c, reader.peek(pos, 12), sizeof c);
        const qint64 size = Le32(c + 4);
        const qint64 data = pos + 8;
        // Only the part inside the file is read, while the step to the next chunk uses the
        // declared size; a truncated chunk is thus returned short, or ends the loop if it is not
        // the one wanted.
        const qint64 held = std::min(size, reader.size() - data);
        if (QByteArrayView(reinterpret_cast<const char *>(c), 4).compare(id, Qt::CaseInsensitive) == 0 &&
            (listType.isEmpty() || (held >= 4 && std::memcmp(c + 8, listType.data(), 4) == 0))) {
            const qsizetype skip = listType.isEmpty() ? 0 : 4;
            return held <= kMaxRawTag ? reader.read(data + skip, qsizetype(held) - skip) : QByteArray();
        }
        // The size leaves out the eight header bytes and the pad byte after odd data.
        pos = data + size + (size & 1);
    }
    return {};
}

ApeTagPlace FindApeTag(QByteArrayView tail, qint64 fileSize) {
    ApeTagPlace place;
    // Gives the footer that starts fromEnd bytes before the end of tail, or nullptr when tail is
    // shorter or the mark is not there.
    const auto at = [&](qsizetype fromEnd) -> const uchar * {
        if (tail.size() < fromEnd)
            return nullptr;
        const char *p = tail.data() + tail.size() - fromEnd;
        return std::memcmp(p, "APETAGEX", 8) == 0 ? reinterpret_cast<const uchar *>(p) : nullptr;
    };
    qint64 footerEnd = fileSize;
    const uchar *footer = at(32);
    // An ID3v1 block takes the last 128 bytes, so the 32-byte footer before it starts 160 from the
    // end; this is why callers pass that many bytes.
    if (!footer && tail.size() >= 128 && tail.sliced(tail.size() - 128).startsWith("TAG")) {
        footer = at(160);
        footerEnd = fileSize - 128;
    }
    if (!footer)
        return place;
    const quint32 version = Le32(footer + 8);
    const qint64 size = Le32(footer + 12); // items and footer
    const quint32 flags = Le32(footer + 20);
    // A size below 32 would make itemsSize negative, and one above footerEnd would put the items
    // before the start of the file. start is still -1 here, which ReadApeItems takes as no tag.
    if ((version != 1000 && version != 2000) || size < 32 || size > footerEnd)
        return place;
    const qint64 itemsAt = footerEnd - size;
    // The header is not counted in size. With footerEnd 10000 and size 232 the items start at 9768
    // and take 200 bytes, and a header moves start to 9736.
    const bool hasHeader = version == 2000 && (flags & 0x80000000u);
    place.start = hasHeader && itemsAt >= 32 ? itemsAt - 32 : itemsAt;
    place.itemsAt = itemsAt;
    place.itemsSize = size - 32;
    place.count = Le32(footer + 16);
    return place;
}

RawTagTexts ReadApeItems(ByteReader &reader, const ApeTagPlace &place) {
    RawTagTexts texts;
    if (place.start < 0)
        return texts;
    const qint64 end = place.itemsAt + place.itemsSize;
    qint64 pos = place.itemsAt;
    // Nine bytes are the least an item needs: size, flags and the key's NUL. They also bound the
    // loop when count is too large, and leave keyRoom at least 1.
    for (quint32 i = 0; i < place.count && pos + 9 <= end && !reader.failed(); ++i) {
        uchar h[8];
        std::memcpy(h, reader.peek(pos, 8), sizeof h);
        const qint64 size = Le32(h);
        const quint32 flags = Le32(h + 4);
        // The key: ASCII, 2 to 255 bytes, then a NUL.
        const qsizetype keyRoom = qsizetype(std::min<qint64>(256, end - pos - 8));
        const char *key = reinterpret_cast<const char *>(reader.peek(pos + 8, keyRoom));
        const qsizetype keyLength = QByteArrayView(key, keyRoom).indexOf('\0');
        if (keyLength < 0)
            break;
        const QByteArray keyText(key, keyLength);
        const qint64 value = pos + 8 + keyLength + 1;
        // An item that runs into the footer ends the walk, since no later item could be located;
        // texts found so far are kept.
        if (size > end - value)
            break;
        // Bits 1 and 2 of the flags: 0 is text, the rest binary or a locator.
        if ((flags & 6) == 0 && size <= kMaxRawTag)
            if (QByteArray *slot = Slot(texts, keyText, "TITLE", "ARTIST", "ALBUM"))
                Assign(slot, reader.read(value, qsizetype(size)));
        // Skipped items are stepped over too. An item at 100 with key TITLE and size 4 has its
        // value at 114 and the next item at 118.
        pos = value + size;
    }
    return texts;
}

QString DecodeTagBytes(QByteArrayView bytes, LegacyDecoder &decoder) {
    // Several values in one item are NUL-separated: the first is the text.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        bytes = bytes.first(nul);
    // The cut at the NUL comes first, so the first value alone decides between UTF-8 and the code
    // page.
    return CleanText(IsStrictUtf8(bytes) ? QString::fromUtf8(bytes) : decoder.decode(bytes));
}

} // namespace vireon
