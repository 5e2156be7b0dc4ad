// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

namespace vireon {

struct DownloadLimits {
    int timeoutMs = 10000; // for the whole transfer, redirects included
    qint64 maxBytes = 1024 * 1024;
    // The User-Agent sent; empty: the program's name and version. Services
    // such as LRCLIB ask to be told the program's home page too.
    QString userAgent = {};
};

// One transfer under way. finished() is raised once; deleting the object
// before that cancels the transfer, and then no signal follows and the local
// file is left as it was.
class Download : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // stored: the whole resource is at the local path (which it replaced);
    // otherwise the local path is untouched and reason says why.
    void finished(bool stored, const QString &reason);
};

// Fetches a web address into a local file, without blocking. Only http and
// https addresses are fetched; a reply with an error status, one larger than
// the cap or one not complete within the time-out is not stored.
class Downloads {
public:
    virtual ~Downloads() = default;
    virtual std::unique_ptr<Download> DownloadFile(const QUrl &url, const QString &localPath,
                                                   const DownloadLimits &limits = {}) = 0;
};

} // namespace vireon
