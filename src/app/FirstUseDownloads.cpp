// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FirstUseDownloads.h"

#include "core/Logging.h"
#include "platform/RuntimeModule.h"
#include "platform/download/DownloadsModule.h"

#include <QTimer>

namespace vireon {

namespace {

// A download that could not begin: it finishes, unstored, once the caller
// has had the chance to connect to it.
std::unique_ptr<Download> FailedDownload(const QString &reason) {
    auto download = std::make_unique<Download>();
    // The download is also the timer's context object: if the caller destroys it before the event
    // loop runs, the call is dropped and d is never used dangling.
    QTimer::singleShot(0, download.get(),
                       [d = download.get(), reason] { Q_EMIT d->finished(false, reason); });
    return download;
}

} // namespace

FirstUseDownloads::FirstUseDownloads() : FirstUseDownloads(defaultModulePath()) {}
FirstUseDownloads::FirstUseDownloads(QString modulePath) : m_modulePath(std::move(modulePath)) {}
// Defined here because the header only forward-declares QPluginLoader, which the unique_ptr must
// see complete to delete. Members go in reverse order, so m_downloads is destroyed before
// m_loader.
FirstUseDownloads::~FirstUseDownloads() = default;

QString FirstUseDownloads::defaultModulePath() {
    return ModuleBesideProgram(QStringLiteral("libvireon_downloads_network.so"));
}

std::unique_ptr<Download> FirstUseDownloads::DownloadFile(const QUrl &url, const QString &localPath,
                                                          const DownloadLimits &limits) {
    // m_loader stays set even when loading fails, so the module is tried once and later calls fail
    // with the same m_error.
    if (!m_downloads && !m_loader) {
        m_loader = KeptModuleLoader(m_modulePath);
        m_loader->load();
        if (auto *module = ModuleInterface<DownloadsModule>(*m_loader, "downloads", &m_error))
            m_downloads = module->createDownloads();
        if (!m_downloads) {
            // A null from createDownloads() brings no reason of its own, so one is made up here
            // for the log and the failed download.
            if (m_error.isEmpty())
                m_error = QStringLiteral("the downloads module in %1 made nothing").arg(m_modulePath);
            qCWarning(lcApp).noquote() << "downloads are unavailable:" << m_error;
        }
    }
    if (!m_downloads)
        return FailedDownload(m_error);
    return m_downloads->DownloadFile(url, localPath, limits);
}

} // namespace vireon
