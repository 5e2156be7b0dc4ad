// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/list/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace vireon {

namespace {

// Matched last, after the system's and the user's own rules have had their
// say about "hinting".
constexpr char kUnhintedMeansNoHintStyle[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="hinting"><bool>false</bool></test>
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
  </match>
</fontconfig>
)";

} // namespace

// The configuration is made whole here and only then made current: a look-up
// that comes meanwhile (fontconfig is thread-safe) finds the default one,
// which this one then replaces.
std::future<void> StartFontConfigWarmUp() {
    return std::async(std::launch::async, [] {
        FcConfig *config = FcInitLoadConfigAndFonts();
        if (!config) {
            FcInit(); // as Qt would: whatever fontconfig can make of it
            return;
        }
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(kUnhintedMeansNoHintStyle),
                                       FcFalse);
        FcConfigSetCurrent(config);
        FcConfigDestroy(config); // the current configuration holds its own reference
    });
}

} // namespace vireon
