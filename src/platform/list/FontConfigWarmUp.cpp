// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/list/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace vireon {

// fontconfig is thread-safe: a look-up that comes while this runs sets up a
// configuration of its own and keeps whichever was first, so the worst case
// is the time it takes today.
std::future<void> StartFontConfigWarmUp() {
    return std::async(std::launch::async, [] { FcInit(); });
}

} // namespace vireon
