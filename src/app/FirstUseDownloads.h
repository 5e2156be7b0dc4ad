#pragma once

#include "platform/download/Downloads.h"

#include <memory>

namespace vireon {

class NetworkDownloads;

// The network downloads, made on the first download: most sessions never
// fetch a lyric, and the network stack need not be set up before the first
// frame for them.
class FirstUseDownloads : public Downloads {
public:
    FirstUseDownloads();
    ~FirstUseDownloads() override;

    std::unique_ptr<Download> DownloadFile(const QUrl &url, const QString &localPath,
                                           const DownloadLimits &limits = {}) override;

private:
    std::unique_ptr<NetworkDownloads> m_downloads;
};

} // namespace vireon
