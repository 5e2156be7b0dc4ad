// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/player/audio/ByteSource.h"
#include "platform/player/audio/Decoder.h"

#include <QByteArray>

#include <atomic>
#include <memory>

namespace vireon::audio {

// The decoder for a playable target (PlayableTargetOf: a checked local path
// or a network address), chosen by the media's first bytes; nullptr with the
// reason. May block (a network address, up to its deadline): the engine calls
// it off its own thread. cancel, when set, makes a waiting open give up.
std::unique_ptr<Decoder> OpenMedia(const QByteArray &target, const std::atomic_bool *cancel, QString *error);

// The same for bytes already read (the fuzz target): the probe, then our
// decoder or libav's.
std::unique_ptr<Decoder> OpenBytes(std::unique_ptr<ByteSource> source, QString *error);

} // namespace vireon::audio
