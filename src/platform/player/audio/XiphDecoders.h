// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/player/audio/ByteSource.h"
#include "platform/player/audio/Decoder.h"

#include <memory>

namespace vireon::audio {

// FLAC through libFLAC, Ogg Vorbis through libvorbisfile, Opus through
// libopusfile (pre-skip and end trimming are its own): each seeks to the
// sample and reads Vorbis comments, ReplayGain among them. nullptr with the
// reason when source is not of that format.
std::unique_ptr<Decoder> OpenFlacDecoder(std::unique_ptr<ByteSource> source, QString *error);
std::unique_ptr<Decoder> OpenVorbisDecoder(std::unique_ptr<ByteSource> source, QString *error);
std::unique_ptr<Decoder> OpenOpusDecoder(std::unique_ptr<ByteSource> source, QString *error);

} // namespace vireon::audio
