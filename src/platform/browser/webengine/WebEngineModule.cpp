// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the run-time module that carries Qt WebEngine, so that
// the executable starts without Chromium.
#include "platform/browser/webengine/WebEngineBrowser.h"

#include <QLoggingCategory>
#include <QObject>

namespace vireon {

namespace {

QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// Qt WebEngine 6.4 logs the global share context's format at Info level of
// this category when its first profile starts; without
// Qt::AA_ShareOpenGLContexts (not set: it would cost every start a GL
// context) that context is null and the line crashes. A filter, not a
// logging rule: the user's own QT_LOGGING_RULES could turn a rule back on.
void QuietContextLog(QLoggingCategory *category) {
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0)
        category->setEnabled(QtInfoMsg, false);
}

} // namespace

class WebEngineModule : public QObject, public BrowserModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VireonBrowserModule_iid)
    Q_INTERFACES(vireon::BrowserModule)
public:
    std::unique_ptr<WebBrowser> createBrowser(QWidget *parent) override {
        if (!m_filtered) {
            // Before the first profile or page; the module is never unloaded,
            // so the filter stays valid.
            m_filtered = true;
            g_previousFilter = QLoggingCategory::installFilter(&QuietContextLog);
        }
        return std::make_unique<WebEngineBrowser>(parent);
    }

private:
    bool m_filtered = false;
};

} // namespace vireon

#include "WebEngineModule.moc"
