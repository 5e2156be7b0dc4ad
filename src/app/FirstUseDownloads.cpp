#include "app/FirstUseDownloads.h"

#include "platform/download/NetworkDownloads.h"

namespace vireon {

FirstUseDownloads::FirstUseDownloads() = default;
FirstUseDownloads::~FirstUseDownloads() = default;

std::unique_ptr<Download> FirstUseDownloads::DownloadFile(const QUrl &url, const QString &localPath,
                                                          const DownloadLimits &limits) {
    if (!m_downloads)
        m_downloads = std::make_unique<NetworkDownloads>();
    return m_downloads->DownloadFile(url, localPath, limits);
}

} // namespace vireon
