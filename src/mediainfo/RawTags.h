// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mediainfo/ByteReader.h"
#include "mediainfo/TagText.h"
#include "mediainfo/TrackInfo.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace vireon {

// Tags read from their bytes, for the fields TagLib could not decode: Xiph
// comments, APEv2 items and RIFF INFO say UTF-8 (or nothing), but old Chinese
// tools wrote code-page (GBK) bytes into them, which TagLib drops. Every
// reader is bounded by the file and by kMaxRawTag, and takes any bytes.

// The first title, artist and album a tag holds, as bytes; null when absent.
struct RawTagTexts {
    QByteArray title, artist, album;
};

// No tag text is longer; a comment list or INFO list longer than this (an
// embedded picture) is not read.
inline constexpr qsizetype kMaxRawTag = 16 << 20;

// A Xiph comment list (vendor, count, "KEY=value" entries), as FLAC's
// VORBIS_COMMENT block and the Ogg comment packet after its mark hold it.
RawTagTexts ParseXiphComments(QByteArrayView data);

// Every entry of such a list with a key, in order, until the list ends or
// an entry runs past it; key and value are views into data.
void WalkXiphComments(QByteArrayView data,
                      const std::function<void(QByteArrayView key, QByteArrayView value)> &take);

// The sub-chunks of a RIFF "INFO" list (its data after the "INFO" mark).
RawTagTexts ParseRiffInfo(QByteArrayView data);

// The FLAC VORBIS_COMMENT block's body (after an ID3v2 tag some writers put
// first), or empty.
QByteArray FlacCommentBlock(ByteReader &reader);

// Where a FLAC file's first metadata block starts: after "fLaC" at the start
// of the file or right after an ID3v2 tag there; -1 when it is no FLAC file.
qint64 FlacMetadataStart(ByteReader &reader);

enum FlacBlockType { FlacStreamInfo = 0, FlacVorbisComment = 4, FlacPicture = 6 };

// A FLAC metadata block: its type and where its body lies in the file.
struct FlacBlock {
    int type = 0;
    qint64 at = 0;
    qint64 size = 0;
};

// Hands the metadata blocks from start on to visit, which returns false to
// stop. Returns where the audio starts (after the block marked last), or -1
// when the walk stopped before it: stopped by visit, a block that runs past
// the end of the file, a failed read, or more blocks than any FLAC file has.
qint64 WalkFlacBlocks(ByteReader &reader, qint64 start, const std::function<bool(const FlacBlock &)> &visit);

// The comment packet of an Ogg Vorbis or Opus file's first stream, without
// its mark ("\3vorbis", "OpusTags"), or empty.
QByteArray OggCommentPacket(ByteReader &reader);

// A RIFF file's first chunk of the given id at the top level (for "LIST",
// the first whose list type is listType), its data; or empty.
QByteArray RiffChunk(ByteReader &reader, QByteArrayView id, QByteArrayView listType = {});

// Where an APEv2 tag ends a file: its footer in the last 32 bytes, or just
// before an ID3v1 block.
struct ApeTagPlace {
    qint64 start = -1; // the first byte of the tag (its header, if any), or -1
    qint64 itemsAt = 0;
    qint64 itemsSize = 0;
    quint32 count = 0;
};
// tail: the file's last bytes (up to 160), read by the caller already.
ApeTagPlace FindApeTag(QByteArrayView tail, qint64 fileSize);
// The APEv2 tag's text items (binary items are skipped).
RawTagTexts ReadApeItems(ByteReader &reader, const ApeTagPlace &place);

// Tag bytes that are valid UTF-8 as UTF-8, anything else through the code
// page; cleaned as every tag text is.
QString DecodeTagBytes(QByteArrayView bytes, LegacyDecoder &decoder);

} // namespace vireon
