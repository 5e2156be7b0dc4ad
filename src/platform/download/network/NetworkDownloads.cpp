// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/download/network/NetworkDownloads.h"

#include "core/Logging.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

namespace vireon {

namespace {

// Carries one HTTP transfer from request to stored file, driven by the signals of its reply and by
// one deadline timer. Data passes through take() into a temporary file, which end() commits over
// the local path once the reply has finished without error. Every failure goes through fail(),
// which discards that file, and both outcomes meet in finish(), which sets m_done, so that the
// result is raised only once.
class NetworkDownload : public Download {
public:
    NetworkDownload(QNetworkAccessManager &manager, const QUrl &url, const QString &localPath,
                    const DownloadLimits &limits)
        : m_file(localPath), m_maxBytes(limits.maxBytes) {
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != u"http" && scheme != u"https")) {
            failLater(QStringLiteral("not an http or https address"));
            return;
        }
        if (!m_file.open(QIODevice::WriteOnly)) {
            failLater(m_file.errorString());
            return;
        }
        QNetworkRequest request(url);
        // Follows redirects from http to https but not from https back to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        request.setHeader(QNetworkRequest::UserAgentHeader,
                          limits.userAgent.isEmpty() ? QStringLiteral("Vireon/1.0") : limits.userAgent);
        m_reply = manager.get(request);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, &NetworkDownload::checkLength);
        // A redirect goes only where a link may: another http or https address.
        connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &to) {
            const QString s = to.scheme().toLower();
            if (s != u"http" && s != u"https")
                fail(QStringLiteral("redirected to ") + to.toString());
        });
        connect(m_reply, &QNetworkReply::readyRead, this, &NetworkDownload::take);
        connect(m_reply, &QNetworkReply::finished, this, &NetworkDownload::end);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this,
                [this] { fail(QStringLiteral("no whole answer within %1 ms").arg(m_deadline.interval())); });
        // Arriving data does not restart the timer, so a slow but steady transfer is ended too.
        m_deadline.start(limits.timeoutMs);
    }

    // Does not go through finish(), so no signal is raised; the QSaveFile, not committed, then
    // discards its temporary file.
    ~NetworkDownload() override { dropReply(); }

private:
    void failLater(const QString &reason) {
        // The constructor is still running, so nobody can be connected to finished() yet; the
        // failure waits for the event loop. With this as context, deleting the object drops the
        // call.
        QTimer::singleShot(0, this, [this, reason] { fail(reason); });
    }

    void dropReply() {
        if (!m_reply)
            return;
        // Must come before abort(), which raises the reply's finished() at once and would lead
        // back into end().
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }

    void checkLength() {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        // An early way out when the server states a length. Without one, the count in take()
        // enforces the cap.
        if (length.isValid() && length.toLongLong() > m_maxBytes)
            fail(QStringLiteral("larger than %1 bytes").arg(m_maxBytes));
    }

    void take() {
        const QByteArray data = m_reply->readAll();
        // Counted before writing, so a piece that passes the cap is never written. With a cap of
        // 1048576, exactly that many bytes pass and one more fails.
        m_received += data.size();
        if (m_received > m_maxBytes) {
            fail(QStringLiteral("larger than %1 bytes").arg(m_maxBytes));
            return;
        }
        if (m_file.write(data) != data.size())
            fail(m_file.errorString());
    }

    void end() {
        if (m_reply->error() != QNetworkReply::NoError) {
            fail(m_reply->errorString());
            return;
        }
        // Fetches what is still buffered; this can itself fail, hence the test of m_done before
        // the commit.
        take();
        if (m_done)
            return;
        // Qt 6.4's commit() can report success for a file cut short by a
        // full disk; flush() first tells.
        if (!m_file.flush() || !m_file.commit()) {
            fail(m_file.errorString());
            return;
        }
        finish(true, QString());
    }

    void fail(const QString &reason) {
        if (m_done)
            return;
        m_file.cancelWriting();
        if (m_file.isOpen())
            m_file.commit(); // cancelled: discards the temporary file
        // Logged before finish(), which lets go of the reply and its address.
        qCInfo(lcDownload).noquote() << "download of" << (m_reply ? m_reply->url().toString() : QString())
                                     << "failed:" << reason;
        finish(false, reason);
    }

    void finish(bool stored, const QString &reason) {
        m_done = true;
        m_deadline.stop();
        dropReply();
        Q_EMIT finished(stored, reason);
    }

    QSaveFile m_file;
    qint64 m_maxBytes;
    qint64 m_received = 0;
    QNetworkReply *m_reply = nullptr;
    QTimer m_deadline;
    bool m_done = false;
};

} // namespace

NetworkDownloads::NetworkDownloads() = default;
NetworkDownloads::~NetworkDownloads() = default;

std::unique_ptr<Download> NetworkDownloads::DownloadFile(const QUrl &url, const QString &localPath,
                                                         const DownloadLimits &limits) {
    // The downloads share this object's manager, which is also the parent of their replies, so
    // this object must outlive them.
    return std::make_unique<NetworkDownload>(m_manager, url, localPath, limits);
}

} // namespace vireon
