#include "mediainfo/MediaInfo.h"

namespace vireon {

// Placeholder until the tag readers land.
int32_t IsMediaFile(const QString &) { return 0; }
bool ReadMediaInfo(TrackInfo &, const CodePage &) { return false; }

} // namespace vireon
