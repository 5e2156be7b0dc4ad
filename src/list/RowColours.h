// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace vireon {

// A colour as the list's colour rules give it: 0xBBGGRR, red in the low byte.
constexpr quint32 Bgr(quint32 red, quint32 green, quint32 blue) { return red | green << 8 | blue << 16; }

// The playlist's cell colours. back and fore come in as the list's defaults
// and leave as the colours to paint: the playing row green on pale blue, a
// failed row red on the default background (no selection colours), other
// rows blue-grey on white and pale cyan by turns, the selection dark blue,
// and the separator columns 1, 3 and 5 their own light blue whatever the row.
void ApplyRowColours(int state, bool selected, int row, int column, quint32 &back, quint32 &fore);

} // namespace vireon
