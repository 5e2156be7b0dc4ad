// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/session/StartupOptions.h"

#include <QString>

namespace vireon {

// The folder that holds default.lst, Download/ and Lrc/: --home DIR, else
// $VIREON_HOME, else $XDG_DATA_HOME/vireon (normally ~/.local/share/vireon).
// Made absolute and created when missing; once it exists the path is
// canonical, so one folder reached by two spellings (a symbolic link, "..") is
// one home to the single-instance guard. A folder that cannot be made is
// reported on stderr and its path returned anyway: the start-up goes on and
// each later step fails on its own.
QString ResolveProgramHome(const StartupOptions &options);

// The settings file: --config FILE, else $XDG_CONFIG_HOME/vireon/vireon.conf
// (normally ~/.config/vireon/vireon.conf). Absolute; never created.
QString ResolveConfigPath(const StartupOptions &options);

// What can be thrown away (the saved lyric search page):
// $XDG_CACHE_HOME/vireon, normally ~/.cache/vireon. Absolute; not created.
QString ResolveCacheFolder();

// The remembered state (RememberedState.h): $XDG_STATE_HOME/vireon/state,
// normally ~/.local/state/vireon/state. Absolute; not created.
QString ResolveStatePath();

} // namespace vireon
