// SPDX-License-Identifier: GPL-3.0-or-later
// The byte-level readers of Xiph comments, Ogg packets and APEv2 items on
// what damaged or unusual files hold.
#include "TagBytes.h"

#include "mediainfo/RawTags.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vireon;
using tagbytes::Le32Bytes;
using tagbytes::XiphComments;

namespace {

// One Ogg page of the given packets' segments (CRC left zero: not checked).
QByteArray OggPage(const QByteArray &body, const QByteArray &lacing) {
    return QByteArray("OggS\0\0", 6) + QByteArray(8, '\0') + Le32Bytes(7) + Le32Bytes(0) + Le32Bytes(0) +
           char(lacing.size()) + lacing + body;
}

} // namespace

TEST(RawTags, XiphCommentsTakeTheFirstOfEachAndStopAtDamage) {
    const struct {
        const char *what;
        QByteArray data;
        QByteArray title, artist;
    } cases[] = {
        {"first of each, any key case", XiphComments({"title=A", "TITLE=B", "Artist=C"}, 3), "A", "C"},
        {"an entry longer than the list",
         XiphComments({"TITLE=A"}, 1) + Le32Bytes(1000) + "ARTIST=x",
         "A",
         {}},
        {"a count beyond the entries", XiphComments({"ARTIST=C"}, 0x7FFFFFFF), {}, "C"},
        {"a vendor longer than the list", Le32Bytes(0xFFFFFFF0) + "x", {}, {}},
        {"an entry without '='", XiphComments({"TITLE", "=x", "TITLE=ok"}, 3), "ok", {}},
        {"an empty value is there", XiphComments({"TITLE="}, 1), "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const RawTagTexts texts = ParseXiphComments(c.data);
        EXPECT_EQ(texts.title, c.title);
        EXPECT_EQ(texts.title.isNull(), c.title.isNull());
        EXPECT_EQ(texts.artist, c.artist);
    }
}

// The comment packet may start on the page of the identification header
// and run over the next pages (a long comment, a picture).
TEST(RawTags, OggCommentPacketJoinedOverPages) {
    const QByteArray comments = "\3vorbis" + XiphComments({"TITLE=" + QByteArray(300, 't')}, 1);
    const QByteArray id = "\1vorbis" + QByteArray(23, '\0');
    // Page 1: the id packet (30 bytes), then 255 bytes of the comments.
    QByteArray file = OggPage(id + comments.first(255), QByteArray("\x1E\xFF", 2));
    const QByteArray rest = comments.sliced(255);
    file += OggPage(rest, QByteArray(1, char(rest.size())));
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    ByteReader reader(buffer);
    const RawTagTexts texts = ParseXiphComments(OggCommentPacket(reader));
    EXPECT_EQ(texts.title, QByteArray(300, 't'));

    // Cut short: no packet, rather than part of one.
    QByteArray cut = file.first(file.size() - 10);
    QBuffer cutBuffer(&cut);
    cutBuffer.open(QIODevice::ReadOnly);
    ByteReader cutReader(cutBuffer);
    EXPECT_TRUE(OggCommentPacket(cutReader).isEmpty());
}

TEST(RawTags, ApeFooterIsCheckedAgainstTheFile) {
    const auto footer = [](quint32 version, quint32 size, quint32 count) {
        return "APETAGEX" + Le32Bytes(version) + Le32Bytes(size) + Le32Bytes(count) + Le32Bytes(0) +
               QByteArray(8, '\0');
    };
    const QByteArray item = Le32Bytes(2) + Le32Bytes(0) + "Title" + '\0' + "Hi";
    const struct {
        const char *what;
        QByteArray file;
        QByteArray title;
    } cases[] = {
        {"a tag at the end", QByteArray(100, 'a') + item + footer(2000, quint32(item.size()) + 32, 1), "Hi"},
        {"a size larger than the file", QByteArray(10, 'a') + footer(2000, 1 << 30, 1), {}},
        {"an unknown version", QByteArray(100, 'a') + item + footer(3000, quint32(item.size()) + 32, 1), {}},
        {"an item running past the tag",
         QByteArray(100, 'a') + Le32Bytes(500) + Le32Bytes(0) + "Title" + '\0' + "Hi" +
             footer(2000, quint32(item.size()) + 32, 1),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = c.file;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ByteReader reader(buffer);
        const QByteArrayView tail = QByteArrayView(bytes).last(std::min<qsizetype>(160, bytes.size()));
        const RawTagTexts texts = ReadApeItems(reader, FindApeTag(tail, bytes.size()));
        EXPECT_EQ(texts.title, c.title);
    }
}
