// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <future>

namespace vireon {

// fontconfig's set-up (its configuration files and font caches, about 5 ms)
// comes before the first text any window measures. Started before the
// QApplication, it runs beside the application's own set-up; Qt's first font
// look-up then finds it done. Wait for the result before the process ends.
std::future<void> StartFontConfigWarmUp();

} // namespace vireon
