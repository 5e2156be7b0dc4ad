// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ClockText.h"
#include "core/Twips.h"

#include <gtest/gtest.h>
#include <limits>

TEST(Twips, RoundsEdgesSoNeighboursNeverLeaveAGap) {
    EXPECT_EQ(vireon::TwipsRect(0, 0, 4500, 1920), QRect(0, 0, 300, 128));
    // Two neighbours: 0..7 and 7..14 twips-wise, each 7 twips wide.
    const QRect a = vireon::TwipsRect(0, 0, 7 * 15 + 7, 15);
    // The shared edge lies at 112 twips, 7.47 pixels at 15 twips each. Both rectangles must round
    // that edge alike, whatever their widths round to.
    const QRect b = vireon::TwipsRect(7 * 15 + 7, 0, 7 * 15 + 7, 15);
    EXPECT_EQ(a.right() + 1, b.left());
    EXPECT_EQ(vireon::TwipsToPx(240), 16);
}

// Fractions are cut, not rounded, so 59.999 stays 00:59. Hours appear from 3600 on, and negative
// or NaN input reads 00:00.
TEST(ClockText, MinutesSecondsAndHours) {
    const struct {
        double seconds;
        const char *text;
    } cases[] = {
        {0, "00:00"},      {-3, "00:00"},
        {0.99, "00:00"},   {1.0, "00:01"},
        {59.999, "00:59"}, {61, "01:01"},
        {3599.5, "59:59"}, {3600, "1:00:00"},
        {3723, "1:02:03"}, {std::numeric_limits<double>::quiet_NaN(), "00:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vireon::ClockText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}
