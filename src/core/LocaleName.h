// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vireon {

// The locale the C library takes for one category from the environment:
// LC_ALL, else the category's own variable ("LC_CTYPE", "LC_MESSAGES"), else
// LANG, the first one set and not empty; "" when none is.
QString CategoryLocaleName(const char *categoryVariable);

} // namespace vireon
