// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LocaleName.h"

namespace vireon {

// Walks the variables by precedence; one emptiness test skips unset and empty ones alike.
QString CategoryLocaleName(const char *categoryVariable) {
    for (const char *name : {"LC_ALL", categoryVariable, "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace vireon
