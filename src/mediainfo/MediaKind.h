// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <optional>
#include <string_view>

namespace vireon {

// The passes of the add-folder walk, in the order their files become rows:
// every WMA file of the tree, then every MP3 file, then every file of the
// other audio formats the engine plays.
enum class WalkPass { Wma, Mp3, OtherAudio };
inline constexpr int WalkPassCount = 3;

// The extensions of the last pass: FLAC, Ogg Vorbis, Opus, M4A/AAC, WAV,
// WavPack, APE and Matroska audio. Lower case, without the dot.
inline constexpr std::u16string_view OtherAudioExtensions[] = {
    u"flac", u"ogg", u"oga", u"opus", u"m4a", u"aac", u"wav", u"wv", u"ape", u"mka",
};

// The pass that takes a file of this name (bare name or path), by its
// extension whatever its letter case; none for any other file.
std::optional<WalkPass> WalkPassOf(QStringView name);

} // namespace vireon
