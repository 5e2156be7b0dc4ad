// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mediainfo/ByteReader.h"
#include "mediainfo/CoverPicture.h"
#include "mediainfo/TagText.h"
#include "mediainfo/TrackInfo.h"

namespace vireon {

// Which of the members an ID3v1 block also holds a tag assigned.
struct Id3v2Assigned {
    bool title = false, artist = false, album = false, year = false;
};

// The bytes an ID3v2 tag at the start of the file takes (header, body and a
// footer if it has one), 0 when the file does not begin with one: where
// another format's data begins in a file some writer put such a tag before.
qint64 Id3v2TagSize(ByteReader &reader);

// Reads the ID3v2 tag (versions 2.2 to 2.4) at the start of the file into
// info: its frames replace what info holds, an empty frame clears its member.
// Returns the offset of the first byte after the tag, 0 when there is none;
// assigned, when given, learns which members the tag set; cover, when given,
// is offered the tag's pictures (APIC, PIC), which are otherwise not read.
qint64 ReadId3v2(ByteReader &reader, TrackInfo &info, LegacyDecoder &decoder,
                 Id3v2Assigned *assigned = nullptr, CoverChoice *cover = nullptr);

} // namespace vireon
