// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "mediainfo/CoverPicture.h"
#include "mediainfo/TrackInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace vireon {

class ByteReader;

// The formats named by their extension that the tag readers tell apart:
// FLAC, which our own reader reads (FlacInfo.h), and those whose tags TagLib
// reads for us, through a module loaded for the first of them (Ogg Vorbis,
// Opus, M4A/AAC in MP4, WAV, WavPack and APE). Our own readers keep MP3 and
// WMA, which are told by their media kind.
enum class TagLibFormat { None, Flac, OggVorbis, Opus, Mp4, Wav, WavPack, Ape };

// The format a file name (bare name or path) names by its extension, in any
// letter case.
TagLibFormat TagLibFormatOf(QStringView name);

// Fills title, artist, album, year and the length of info from the open file
// fd (the caller's; it is neither moved nor closed), which reader reads, of
// the given format; the
// rate texts too ("44.1KHz", "905Kbps"). True when TagLib could read the file
// as that format; otherwise (FLAC, a file that does not begin as its format
// does, the module missing) false and info is left as it was. Texts the file
// holds in code-page bytes where the format wants UTF-8 are decoded through
// codePage. cover, when given, receives the picture the file holds (or stays
// empty).
bool ReadTagLibInfo(ByteReader &reader, int fd, TagLibFormat format, TrackInfo &info,
                    const CodePage &codePage, CoverPicture *cover = nullptr);

// The embedded cover of a file of a format none of the readers knows by its
// name but TagLib does (AIFF, Musepack, TrueAudio, Speex, ...). TagLib opens
// the file blocking: path must be a regular file.
CoverPicture TagLibCover(const QString &path);

} // namespace vireon
