// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mediainfo/CoverPicture.h"
#include "mediainfo/TrackInfo.h"

#include <QString>

class QIODevice;

namespace vireon {

class ByteReader;

// Fills info from the ASF file (".asf", ".wma", ".wmv", ...) at info.Path:
// title, artist, album, year, lyrics, lyricist and composer from the content
// description objects, the length from the file properties, the rate texts
// from the audio entry of the codec list,
// and the video bit in Kind when the codec list has a video entry. True when
// the file starts with a header object and its objects were walked; otherwise
// false and info is left as it was. cover, when given and the read succeeds,
// receives the front cover of the "WM/Picture" values (in the extended
// content description and in the metadata objects of the header extension),
// else the first of them (or stays as it was when there is none); without it
// no picture is read.
bool ReadAsfInfo(TrackInfo &info, CoverPicture *cover = nullptr);

// The same on a device opened for reading (a file, or bytes in memory).
bool ReadAsfInfo(QIODevice &device, TrackInfo &info, CoverPicture *cover = nullptr);
bool ReadAsfInfo(ByteReader &reader, TrackInfo &info, CoverPicture *cover = nullptr);

// The registry text of a GUID in its in-memory layout (a 32-bit and two 16-bit
// little-endian numbers, then eight bytes): "{75B22630-668E-11CF-A6D9-00AA0062CE6C}".
QString GuidToString(const uchar guid[16]);

} // namespace vireon
