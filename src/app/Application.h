// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace vireon {

// The composition root: reads the command line and settings, guards the single
// instance, builds the shared state, the backends and the windows, wires them
// and runs the event loop. Returns the exit status.
int RunApplication(int argc, char **argv);

} // namespace vireon
