// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a FLAC, Ogg, WAV or APE-tagged file for the byte-level tag
// readers that take over where TagLib drops legacy texts: each must neither
// crash, hang nor allocate without bound.
#include "mediainfo/Id3v2.h"
#include "mediainfo/RawTags.h"

#include <QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void Decode(const vireon::RawTagTexts &texts, vireon::LegacyDecoder &decoder) {
    for (const QByteArray *bytes : {&texts.title, &texts.artist, &texts.album})
        vireon::DecodeTagBytes(*bytes, decoder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace vireon;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ByteReader reader(buffer);
    static const CodePage codePage;
    LegacyDecoder decoder(codePage);

    Decode(ParseXiphComments(bytes), decoder);
    Decode(ParseXiphComments(FlacCommentBlock(reader)), decoder);
    Decode(ParseXiphComments(OggCommentPacket(reader)), decoder);
    Decode(ParseRiffInfo(RiffChunk(reader, "LIST", "INFO")), decoder);
    QByteArray id3 = RiffChunk(reader, "id3 ");
    QBuffer id3Buffer(&id3);
    id3Buffer.open(QIODevice::ReadOnly);
    ByteReader id3Reader(id3Buffer);
    TrackInfo info;
    ReadId3v2(id3Reader, info, decoder);
    const QByteArrayView tail = QByteArrayView(bytes).last(std::min<qsizetype>(160, bytes.size()));
    Decode(ReadApeItems(reader, FindApeTag(tail, bytes.size())), decoder);
    return 0;
}
