// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/session/StartupOptions.h"

#include <QString>
#include <cstdio>
#include <optional>

namespace vireon {

// The text of --help, in the language of the installed translation
// (Chinese without one).
QString HelpText();
// The text of --version: "vireon 1.0".
QString VersionText();

// What the program does before anything else starts (no QApplication, no
// display needed): prints the help or the version on out and returns 0,
// prints a usage error and a hint on err and returns 2, or returns nothing
// when the player should start.
std::optional<int> ExitStatusBeforeStart(const StartupOptions &options, std::FILE *out = stdout,
                                         std::FILE *err = stderr);

} // namespace vireon
