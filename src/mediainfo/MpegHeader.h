#pragma once

#include <QString>

namespace vireon {

// The four-byte header of an MPEG audio frame: eleven sync bits, a valid
// version (1, 2 or 2.5) and layer, a bit-rate index other than 15 and a
// sample-rate index other than 3.
bool IsMpegFrameHeader(const unsigned char *header);

// Display texts from the standard tables of the header's version and layer:
// "128Kbps", "44.1KHz", "22.05KHz". A free-format frame (bit-rate index 0)
// names no rate, so its bit-rate text is empty.
QString MpegBitRateText(const unsigned char *header);
QString MpegSampleRateText(const unsigned char *header);

} // namespace vireon
