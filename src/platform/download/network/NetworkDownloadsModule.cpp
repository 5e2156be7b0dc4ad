// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/download/DownloadsModule.h"
#include "platform/download/network/NetworkDownloads.h"

#include <QObject>

namespace vireon {

// Lets Qt's plugin loader create the module as a QObject and reach it through the declared
// interface; each call hands the caller a NetworkDownloads of its own.
class NetworkDownloadsModule : public QObject, public DownloadsModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VireonDownloadsModule_iid)
    Q_INTERFACES(vireon::DownloadsModule)
public:
    std::unique_ptr<Downloads> createDownloads() override { return std::make_unique<NetworkDownloads>(); }
};

} // namespace vireon

#include "NetworkDownloadsModule.moc"
