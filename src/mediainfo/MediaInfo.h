#pragma once

#include "core/CodePage.h"
#include "mediainfo/TrackInfo.h"

namespace vireon {

// The kind bits of a file name (bare name or path) by its extension.
int32_t IsMediaFile(const QString &name);

// Reads the tags of the file at info.Path. Kind is stored first and survives a
// failed read; every other member changes only when the read succeeds.
// codePage decodes ID3 texts that carry no encoding of their own.
bool ReadMediaInfo(TrackInfo &info, const CodePage &codePage = CodePage());

} // namespace vireon
