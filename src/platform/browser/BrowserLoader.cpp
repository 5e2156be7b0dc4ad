// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browser/BrowserLoader.h"

#include "core/Logging.h"

#include "platform/RuntimeModule.h"
#include "platform/browser/WebBrowser.h"

#include <QLoggingCategory>

#include <unistd.h>

namespace vireon {

// Loads the browser module on a worker thread and reports the outcome on the loader's own thread.
// load() sets the environment and starts the worker, whose queued call leads to loaded(); that
// joins the worker, makes the plugin object and emits ready() or failed(). A set m_loader marks
// that loading has begun, so a failed load is not retried.
BrowserLoader::BrowserLoader(QObject *parent) : BrowserLoader(defaultModulePath(), parent) {}

BrowserLoader::BrowserLoader(const QString &modulePath, QObject *parent)
    : QObject(parent), m_modulePath(modulePath) {}

BrowserLoader::~BrowserLoader() {
    // Still joinable when loaded() has not run; destroying a joinable std::thread would end the
    // program.
    if (m_worker.joinable())
        m_worker.join();
}

QString BrowserLoader::defaultModulePath() {
    return ModuleBesideProgram(QStringLiteral("libvireon_browser_webengine.so"));
}

void BrowserLoader::PrepareEnvironment() {
    // Chromium reads these when its first profile starts; the user's own
    // flags are kept.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void BrowserLoader::load() {
    if (m_loader)
        return;
    // On this thread: other threads may read the environment while the
    // worker runs.
    PrepareEnvironment();
    m_loader = KeptModuleLoader(m_modulePath); // with its objects, its logging filter stays
    m_worker = std::thread([this, loader = m_loader.get()] {
        const bool ok = loader->load();
        // Queued, because loaded() joins the worker and a thread cannot join itself.
        QMetaObject::invokeMethod(
            this, [this, ok] { loaded(ok); }, Qt::QueuedConnection);
    });
}

void BrowserLoader::loaded(bool ok) {
    m_worker.join();
    BrowserModule *module = ok ? ModuleInterface<BrowserModule>(*m_loader, "browser", &m_error) : nullptr;
    if (!module) {
        m_failed = true;
        // ModuleInterface was skipped in this case, so m_error is still empty; for a module of
        // another kind it has already written the reason.
        if (!ok)
            m_error = m_loader->errorString();
        qCWarning(lcBrowser).noquote() << "the web browser could not be loaded:" << m_error;
        Q_EMIT failed(m_error);
        return;
    }
    m_module = module;
    Q_EMIT ready(module);
}

} // namespace vireon
