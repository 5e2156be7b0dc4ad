// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vireon {

// The folder of the file that holds the code at address: a shared library's
// (the core, a run-time module), or the program's when that code is built
// into it (vireon-cli, a fuzz target). Run-time modules are found beside it.
QString FolderOfCode(const void *address);

} // namespace vireon
