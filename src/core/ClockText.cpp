// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ClockText.h"

#include <cmath>

namespace vireon {

// Splits the length into hours, minutes and seconds by integer division: 3723.9 becomes 3723,
// hence 1, 2 and 3, shown as "1:02:03".
QString ClockText(double seconds) {
    if (!std::isfinite(seconds) || seconds < 1.0)
        return QStringLiteral("00:00");
    // The cap keeps the cast within the range of long long.
    const auto whole = static_cast<long long>(std::floor(std::min(seconds, 1e12)));
    const long long h = whole / 3600, m = (whole / 60) % 60, s = whole % 60;
    const QString ms =
        QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return h > 0 ? QStringLiteral("%1:%2").arg(h).arg(ms) : ms;
}

} // namespace vireon
