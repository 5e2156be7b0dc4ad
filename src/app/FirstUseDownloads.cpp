#include "app/FirstUseDownloads.h"

#include "core/Logging.h"
#include "platform/download/DownloadsModule.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <QTimer>

namespace vireon {

namespace {

// A download that could not begin: it finishes, unstored, once the caller
// has had the chance to connect to it.
std::unique_ptr<Download> FailedDownload(const QString &reason) {
    auto download = std::make_unique<Download>();
    QTimer::singleShot(0, download.get(),
                       [d = download.get(), reason] { Q_EMIT d->finished(false, reason); });
    return download;
}

} // namespace

FirstUseDownloads::FirstUseDownloads() : FirstUseDownloads(defaultModulePath()) {}
FirstUseDownloads::FirstUseDownloads(QString modulePath) : m_modulePath(std::move(modulePath)) {}
FirstUseDownloads::~FirstUseDownloads() = default;

QString FirstUseDownloads::defaultModulePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libvireon_downloads_network.so");
}

std::unique_ptr<Download> FirstUseDownloads::DownloadFile(const QUrl &url, const QString &localPath,
                                                          const DownloadLimits &limits) {
    if (!m_downloads && !m_loader) {
        m_loader = std::make_unique<QPluginLoader>(m_modulePath);
        // Its objects live until the end.
        m_loader->setLoadHints(QLibrary::PreventUnloadHint);
        auto *module = qobject_cast<DownloadsModule *>(m_loader->instance());
        if (module)
            m_downloads = module->createDownloads();
        if (!m_downloads) {
            m_error = m_loader->isLoaded() ? QStringLiteral("%1 is not a downloads module").arg(m_modulePath)
                                           : m_loader->errorString();
            qCWarning(lcApp).noquote() << "downloads are unavailable:" << m_error;
        }
    }
    if (!m_downloads)
        return FailedDownload(m_error);
    return m_downloads->DownloadFile(url, localPath, limits);
}

} // namespace vireon
