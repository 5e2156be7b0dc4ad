// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vireon {

// "mm:ss", truncated to whole seconds; past 59:59 the hours come in front
// ("1:02:03"). Unknown or negative lengths read "00:00".
QString ClockText(double seconds);

} // namespace vireon
