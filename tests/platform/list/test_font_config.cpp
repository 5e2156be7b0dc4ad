// SPDX-License-Identifier: GPL-3.0-or-later
// The fontconfig set-up: what a font is drawn with once it is done.
#include "platform/list/FontConfigWarmUp.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

namespace vireon {
namespace {

// The hint style fontconfig hands a program for a font whose own rules (the
// system's, its package's, the user's) came to `hinting`.
int HintStyleFor(FcBool hinting) {
    FcPattern *request = FcPatternCreate();
    FcPattern *font = FcPatternCreate();
    FcPatternAddString(font, FC_FAMILY, reinterpret_cast<const FcChar8 *>("Some Sans"));
    FcPatternAddBool(font, FC_HINTING, hinting);
    FcPatternAddInteger(font, FC_HINT_STYLE, FC_HINT_SLIGHT);
    FcPattern *prepared = FcFontRenderPrepare(nullptr, request, font);
    int style = -1;
    if (prepared)
        FcPatternGetInteger(prepared, FC_HINT_STYLE, 0, &style);
    FcPatternDestroy(prepared);
    FcPatternDestroy(font);
    FcPatternDestroy(request);
    return style;
}

TEST(FontConfigSetUp, AFontNotToBeHintedGetsNoHintStyleAndTheRestKeepTheirs) {
    StartFontConfigWarmUp().wait();
    EXPECT_EQ(HintStyleFor(FcFalse), FC_HINT_NONE);
    EXPECT_EQ(HintStyleFor(FcTrue), FC_HINT_SLIGHT);
}

} // namespace
} // namespace vireon
