// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "mediainfo/CoverPicture.h"
#include "mediainfo/TrackInfo.h"

class QIODevice;

namespace vireon {

class ByteReader;

// Fills info from the MP3 file at info.Path: the ID3v1 block at its end, then
// the ID3v2 tag at its start (whose values win), then the bit-rate and
// sample-rate texts and the length of the first MPEG audio frame after the
// tag. The frame is looked for within 8192 positions after the tag and the
// zeros that follow it (up to 1 MiB of them). True when such a frame is
// found, or when the file starts with an ID3v2 tag (its texts are taken, the
// rates and length stay as they were); otherwise false and info is left as
// it was. codePage decodes texts without an encoding. cover, when given and
// the read succeeds, receives the ID3v2 tag's front cover, else its first
// picture (or stays as it was when the tag holds none); without it no
// picture is read.
bool ReadMp3Info(TrackInfo &info, const CodePage &codePage = CodePage(), CoverPicture *cover = nullptr);

// The same on a device opened for reading (a file, or bytes in memory).
bool ReadMp3Info(QIODevice &device, TrackInfo &info, const CodePage &codePage = CodePage(),
                 CoverPicture *cover = nullptr);
bool ReadMp3Info(ByteReader &reader, TrackInfo &info, const CodePage &codePage = CodePage(),
                 CoverPicture *cover = nullptr);

} // namespace vireon
