// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "mediainfo/MediaFile.h"
#include "mediainfo/TagLibInfo.h"
#include "mediainfo/TrackInfo.h"

namespace vireon {

// The kind bits of a file name (bare name or path) by its extension.
int32_t IsMediaFile(QStringView name);

// Whether our own readers read the tags of a file of that name: MP3, ASF and
// the formats read through TagLib. Their texts are right where the player's
// may not be (it reads legacy tags as Latin-1).
bool HasOwnTagReader(QStringView name);

// Reads the tags of the file at info.Path. Kind is stored first and survives a
// failed read; every other member changes only when the read succeeds.
// codePage decodes ID3 texts that carry no encoding of their own. The file is
// opened once and read with pread at the offsets the reader needs; status,
// when given, tells a missing, non-regular or unreadable file from one that
// was read (whatever its tags held).
// MP3 and ASF files are read by our own readers (a ".wma" that holds MP3, as
// renamed files do, by the MP3 reader); FLAC, Ogg, Opus, M4A, WAV, WavPack and
// APE through TagLib. Each gives the file's cover when cover is given.
bool ReadMediaInfo(TrackInfo &info, const CodePage &codePage = CodePage(), FileStatus *status = nullptr,
                   CoverPicture *cover = nullptr);

// The same for a file named as the file system spells it (a command line's
// bytes, which need not be UTF-8); info.Path is then only what is shown, and
// gives the kind.
bool ReadMediaInfo(TrackInfo &info, const char *name, const CodePage &codePage, FileStatus *status,
                   CoverPicture *cover = nullptr);

} // namespace vireon
