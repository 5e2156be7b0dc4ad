// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeDownloads.h"

#include <QFile>

namespace vireon {

// The caller owns the download; the list keeps a QPointer to it, which turns null when the caller
// lets go.
std::unique_ptr<Download> FakeDownloads::DownloadFile(const QUrl &url, const QString &localPath,
                                                      const DownloadLimits &limits) {
    auto download = std::make_unique<Download>();
    m_requests.append({url, localPath, limits, download.get()});
    return download;
}

// An index outside the list gives a default Request with a null download, so it returns false just
// as a dropped download does.
bool FakeDownloads::respond(int index, const QByteArray &bytes) {
    Download *d = m_requests.value(index).download;
    if (!d)
        return false;
    QFile file(m_requests[index].localPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return fail(index, file.errorString());
    // Closed before the signal, so a slot that opens the path at once finds the bytes written out.
    file.close();
    Q_EMIT d->finished(true, QString());
    return true;
}

bool FakeDownloads::fail(int index, const QString &reason) {
    Download *d = m_requests.value(index).download;
    if (!d)
        return false;
    Q_EMIT d->finished(false, reason);
    return true;
}

} // namespace vireon
