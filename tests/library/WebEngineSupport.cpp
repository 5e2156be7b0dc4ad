// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebEngineSupport.h"

#include "EventLoopWait.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace vireon {

// Loads the real browser module through one shared loader and lets tests use it as if it were
// synchronous. Loading and running script both finish later, so the helpers keep the event loop
// turning until a result arrives or the time limit passes.
BrowserLoader &WebEngineLoader() {
    static BrowserLoader loader; // never unloaded, as in the player
    return loader;
}

BrowserModule *WebEngineModule() {
    BrowserLoader &loader = WebEngineLoader();
    loader.load();
    (void)test::WaitInLoop([&] { return loader.module() || loader.hasFailed(); }, 60000);
    // Null if loading failed or took over 60 seconds.
    return loader.module();
}

bool WaitFor(const std::function<bool()> &cond) { return test::WaitInLoop(cond, 30000); }

QVariant RunScript(WebBrowser &browser, const QString &script) {
    auto *view = qobject_cast<QWebEngineView *>(browser.view());
    if (!view)
        return {};
    bool done = false;
    QVariant value;
    view->page()->runJavaScript(script, [&](const QVariant &v) {
        value = v;
        done = true;
    });
    WaitFor([&] { return done; });
    return value;
}

} // namespace vireon
