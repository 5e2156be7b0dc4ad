// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Between the core and the TagLib module (libvireon_tags_taglib.so, beside
// the core library or the program it is built into): TagLib is loaded only
// when a file of a format our own readers do not know is read, so a player
// that plays MP3, WMA and FLAC never maps it.

#include "mediainfo/CoverPicture.h"
#include "mediainfo/TagLibInfo.h"

#include <QString>

namespace vireon {

// What TagLib made of a file, before our own mending.
struct TagLibTags {
    QString title, artist, album; // as TagLib decoded them
    unsigned year = 0;
    bool hasAudio = false; // the rest of the numbers are TagLib's when set
    int seconds = 0;
    int kbps = 0;
    int sampleRate = 0;
    bool hasTag = false;    // the texts above are the tag's (they may be empty)
    bool tagInFile = false; // the file holds that tag (WAV: an INFO list)
    bool fromId3v2 = false; // WAV: the tag is its ID3v2 chunk, not RIFF INFO
    // APE and WavPack: whether the tag holds a TITLE, ARTIST, ALBUM item.
    bool hasTitleKey = false, hasArtistKey = false, hasAlbumKey = false;
    CoverPicture cover;
};

// The module's entry points. Reads the open file fd (the caller's; it is
// neither moved nor closed) as format. False when TagLib could not read it.
using TagLibReadFunction = bool (*)(int fd, TagLibFormat format, bool wantCover, TagLibTags *tags);
inline constexpr char kTagLibReadSymbol[] = "vireon_read_with_taglib";
// The cover of a regular file of any other format TagLib knows by its name
// (AIFF, Musepack, TrueAudio, Speex, Ogg FLAC, MP4 by other extensions...):
// what TagLib read to the cover look-up before our readers took over. path is
// in the file system's encoding.
using TagLibCoverFunction = bool (*)(const char *path, CoverPicture *cover);
inline constexpr char kTagLibCoverSymbol[] = "vireon_cover_with_taglib";
inline constexpr char kTagLibModuleFile[] = "libvireon_tags_taglib.so";

} // namespace vireon
