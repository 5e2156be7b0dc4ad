// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/download/Downloads.h"

#include <QtPlugin>
#include <memory>

namespace vireon {

// The entry point of the run-time downloads module: QtNetwork lives in it,
// so the executable starts without loading the network stack.
class DownloadsModule {
public:
    virtual ~DownloadsModule() = default;
    virtual std::unique_ptr<Downloads> createDownloads() = 0;
};

} // namespace vireon

#define VireonDownloadsModule_iid "org.vireon.DownloadsModule/1.0"
Q_DECLARE_INTERFACE(vireon::DownloadsModule, VireonDownloadsModule_iid)
