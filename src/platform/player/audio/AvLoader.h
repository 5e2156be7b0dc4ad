// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/player/audio/ByteSource.h"
#include "platform/player/audio/Decoder.h"

#include <atomic>
#include <memory>

namespace vireon::audio {

// libav lives in a second module beside this one, loaded the first time a
// media needs it (it maps some 40 libraries that MP3, FLAC, Vorbis and Opus
// never need). source, when given, is what it reads; otherwise url is a
// network address it opens itself. nullptr with the reason, also when the
// module is missing.
std::unique_ptr<Decoder> OpenAvDecoder(const QByteArray &url, std::unique_ptr<ByteSource> source,
                                       const std::atomic_bool *cancel, QString *error);

// Whether the libav module has been loaded in this process (the benchmarks
// and a test look).
bool AvModuleLoaded();

} // namespace vireon::audio
