#pragma once

#include <QStringView>

namespace vireon {

// Whether an entry name matches a pattern the way Windows matches file names:
// "*" stands for any run of characters (none included), "?" for exactly one,
// letters match without regard to case, and "*.*" matches every name, with or
// without a dot. Only names are matched, never folder parts.
bool MatchesWildcard(QStringView pattern, QStringView name);

} // namespace vireon
