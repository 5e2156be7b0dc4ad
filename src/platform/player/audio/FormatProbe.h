// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace vireon::audio {

// Which decoder reads a media, from its first bytes. Everything that is not
// one of ours goes to libav, loaded only for it.
enum class MediaFormat { Mp3, Flac, Vorbis, Opus, Other };

// The bytes an ID3v2 tag at the start of head takes (header, footer and all),
// 0 when there is none. Files tag MP3 and FLAC alike in front.
qint64 Id3v2TagSize(QByteArrayView head);

// head: the first bytes after any ID3v2 tag; hadId3: there was one.
MediaFormat ProbeFormat(QByteArrayView head, bool hadId3 = false);

// Enough bytes for ProbeFormat.
constexpr qint64 ProbeBytes = 64;

} // namespace vireon::audio
