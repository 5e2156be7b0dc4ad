// SPDX-License-Identifier: GPL-3.0-or-later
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

// The same as numbers, 0 where the header names none (free format).
int MpegBitRateKbps(const unsigned char *header);
int MpegSampleRateHz(const unsigned char *header);
// PCM samples one frame holds: 384 (layer I), 1152, or 576 (layer III of
// MPEG 2 and 2.5).
int MpegSamplesPerFrame(const unsigned char *header);
// Where a Xing/Info header lies, counted from the frame's first byte: after
// the four header bytes and the side information.
int MpegXingOffset(const unsigned char *header);

} // namespace vireon
