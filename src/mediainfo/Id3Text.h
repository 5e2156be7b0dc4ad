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

// Undoes the unsynchronisation scheme: every FF 00 becomes FF.
QByteArray Id3Resync(QByteArrayView bytes);

} // namespace vireon
