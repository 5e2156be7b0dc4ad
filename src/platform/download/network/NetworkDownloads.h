// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/download/Downloads.h"

#include <QNetworkAccessManager>

namespace vireon {

// Downloads over QNetworkAccessManager. The file is written through a
// QSaveFile, so a transfer that fails halfway never leaves a partial file.
class NetworkDownloads : public Downloads {
public:
    NetworkDownloads();
    ~NetworkDownloads() override;

    std::unique_ptr<Download> DownloadFile(const QUrl &url, const QString &localPath,
                                           const DownloadLimits &limits = {}) override;

private:
    QNetworkAccessManager m_manager;
};

} // namespace vireon
