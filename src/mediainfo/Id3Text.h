// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mediainfo/TagText.h"

namespace vireon {

// The text of an ID3v2 text frame body: its encoding byte (0 code page,
// 1 UTF-16 with byte-order mark, 2 UTF-16BE, 3 UTF-8), then the first of its
// NUL-separated values, cleaned. A body whose first byte is no encoding was
// written without one: the whole body is code-page text. With allValues (a
// 2.4 tag, where a NUL separates values rather than ending the text) every
// value that is not empty, joined by "/" as 2.3 taggers write several.
QString Id3FrameText(QByteArrayView body, LegacyDecoder &decoder, bool allValues = false);

// The lyrics of a USLT/ULT body: encoding, language, content descriptor,
// then the text; cleaned, with two spaces made one.
QString Id3LyricsText(QByteArrayView body, LegacyDecoder &decoder);

// Where the text that begins data ends in a frame of that encoding: the
// offset of its terminator (one zero byte; for UTF-16, encodings 1 and 2, two
// on a character boundary), or -1 when data holds none. The terminator is
// Id3TerminatorSize bytes long.
qsizetype Id3TerminatorAt(QByteArrayView data, uchar encoding);
qsizetype Id3TerminatorSize(uchar encoding);

// Undoes the unsynchronisation scheme: every FF 00 becomes FF.
QByteArray Id3Resync(QByteArrayView bytes);

} // namespace vireon
