// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

namespace vireon {

// Runs job on a thread of its own and waits for it at most limit. True when
// it finished in time; otherwise the thread is left running on its own (it
// may outlive the caller, and the process may end with it still running), so
// job must own everything it touches.
bool RunWithin(std::function<void()> job, std::chrono::milliseconds limit);

} // namespace vireon
