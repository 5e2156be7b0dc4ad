// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/download/Downloads.h"

#include <QString>
#include <memory>

class QPluginLoader;

namespace vireon {

// The network downloads, loaded from their run-time module on the first
// download: most sessions never fetch a lyric, and the network stack need not
// be loaded or set up before the first frame for them. When the module cannot
// be loaded, every download fails with the reason.
class FirstUseDownloads : public Downloads {
public:
    FirstUseDownloads();
    explicit FirstUseDownloads(QString modulePath);
    ~FirstUseDownloads() override;

    std::unique_ptr<Download> DownloadFile(const QUrl &url, const QString &localPath,
                                           const DownloadLimits &limits = {}) override;

    static QString defaultModulePath();

private:
    QString m_modulePath;
    std::unique_ptr<QPluginLoader> m_loader;
    std::unique_ptr<Downloads> m_downloads;
    QString m_error;
};

} // namespace vireon
