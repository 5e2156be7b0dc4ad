// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mediainfo/CoverPicture.h"

#include <QByteArray>
#include <QString>

namespace vireon {

// A track's cover, as desktops show it beside the title: the picture embedded
// in the file, else a cover.jpg or folder.jpg (also .jpeg and .png, in any
// letter case) in the file's folder. Nothing for a network address.

// The name of the cover file in trackPath's folder: cover before folder,
// JPEG before PNG; among names differing only in letter case, the first in
// name order. Empty when there is none.
QString CoverFileBeside(const QString &trackPath);

// The front cover embedded in the file (ID3v2 APIC, FLAC and Vorbis comment
// pictures, MP4 covr, ASF WM/Picture, APE "Cover Art (Front)"), else its first
// picture; empty when it has none or cannot be read. The tag readers' cover
// where they know the format; otherwise TagLib's, for a regular file of a
// format TagLib knows by its name (AIFF, Musepack, TrueAudio, Speex, ...).
QByteArray EmbeddedCover(const QString &trackPath);

// The file name suffix of a picture by its first bytes ("jpg", "png", "gif",
// "bmp", "webp"); empty for bytes that are no picture of those kinds.
QString PictureSuffix(const QByteArray &bytes);

// Stores the picture in folder as <SHA-256 of its bytes>.<suffix>, so one
// cover shared by every track of an album is kept once; an existing file of
// that name is used as it is, its modification time renewed (the store is
// pruned by it). The file's path; empty when the bytes are no
// picture or the file cannot be written.
QString StoreCover(const QByteArray &picture, const QString &folder);

// The store of covers is bounded: a player that plays through a large library
// keeps the covers of the albums played lately, not of every one it ever
// played. 500 covers of a few hundred KiB each are the albums of weeks.
inline constexpr int kKeptCoverFiles = 500;
inline constexpr qint64 kKeptCoverBytes = qint64(100) << 20;

// Removes the covers of folder that were used least lately (StoreCover's
// files, by their modification time, which each use renews) until at most
// maxFiles of them, of at most maxBytes together, are left. Files of other
// names are not Vireon's covers and are left alone. Returns how many were
// removed. Reads the folder: run it off the user-interface thread.
int PruneCoverStore(const QString &folder, int maxFiles = kKeptCoverFiles, qint64 maxBytes = kKeptCoverBytes);

// The whole look-up for a playlist location: the stored cover's path, or empty
// (an address, a missing or non-regular file, no cover). Reads files: run it
// off the user-interface thread.
QString CoverFileFor(const QString &location, const QString &cacheFolder);

} // namespace vireon
