// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "mediainfo/CoverPicture.h"
#include "mediainfo/TrackInfo.h"

namespace vireon {

class ByteReader;

// Fills info from a FLAC file: title, artist, album and year from its Vorbis
// comments (several values of one key joined by a space; what they lack, an
// ID3v2 tag before the stream fills, else an ID3v1 block at the end), the
// length and the rate texts ("44.1KHz", "905Kbps") from STREAMINFO. Texts
// that are not valid UTF-8 are decoded through codePage. Without STREAMINFO,
// or with a zero rate or length there, the length and rates stay as they
// were. cover, when given, receives the front cover, else the first picture
// (PICTURE blocks, else METADATA_BLOCK_PICTURE comments), empty ones and ones
// larger than kMaxCoverBytes left out; without cover no picture byte is read.
// True when the file starts with "fLaC" (after an ID3v2 tag, if any) and
// reads; otherwise false and info is left as it was.
bool ReadFlacInfo(ByteReader &reader, TrackInfo &info, const CodePage &codePage,
                  CoverPicture *cover = nullptr);

} // namespace vireon
