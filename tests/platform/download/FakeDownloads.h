// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/download/Downloads.h"

#include <QList>
#include <QPointer>

namespace vireon {

// Downloads answered by the test: every request is recorded, and nothing
// happens until the test responds to it or fails it.
class FakeDownloads : public Downloads {
public:
    struct Request {
        QUrl url;
        QString localPath;
        DownloadLimits limits;
        QPointer<Download> download; // null once the caller dropped it
    };

    std::unique_ptr<Download> DownloadFile(const QUrl &url, const QString &localPath,
                                           const DownloadLimits &limits = {}) override;

    const QList<Request> &requests() const { return m_requests; }
    // Stores bytes at the request's path and reports it stored; false when
    // the caller no longer waits for it.
    bool respond(int index, const QByteArray &bytes);
    bool fail(int index, const QString &reason = QStringLiteral("refused"));

private:
    QList<Request> m_requests;
};

} // namespace vireon
