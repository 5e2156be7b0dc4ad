// SPDX-License-Identifier: GPL-3.0-or-later
// The contract suite against Qt WebEngine, loaded from its run-time module.
#include "BrowserContract.h"
#include "WebEngineSupport.h"

#include <QSignalSpy>
#include <QWidget>

namespace vireon {
namespace {

// Adapts a real Qt WebEngine browser to the contract suite. makeWebEngine() fetches the shared
// module and builds a world on it; the world creates its browser inside a visible host widget,
// open() waits for the load to end, and text() reads an element by running script in the page.
// When there is no module the factory returns null, which the suite's SetUp turns into a failed
// test.
class WebEngineWorld : public BrowserWorld {
public:
    explicit WebEngineWorld(BrowserModule &module) {
        m_host.resize(600, 400);
        m_host.show();
        m_browser = module.createBrowser(&m_host);
        m_browser->view()->setGeometry(0, 0, 600, 400);
    }
    ~WebEngineWorld() override { m_browser.reset(); }
    WebBrowser &browser() override { return *m_browser; }
    bool open(const QString &html, const QUrl &address) override {
        // The spy must exist before showPage(), or a loadFinished emitted early would be missed
        // and the wait would time out.
        QSignalSpy finished(m_browser.get(), &WebBrowser::loadFinished);
        m_browser->showPage(html, address);
        return WaitFor([&] { return !finished.isEmpty(); }) &&
               m_browser->readyState() == WebBrowser::ReadyState::Complete;
    }
    QString text(const QString &id) override {
        return RunScript(*m_browser, QStringLiteral("document.getElementById('%1').innerText").arg(id))
            .toString();
    }

private:
    QWidget m_host;
    std::unique_ptr<WebBrowser> m_browser;
};

std::unique_ptr<BrowserWorld> makeWebEngine() {
    BrowserModule *module = WebEngineModule();
    if (!module)
        return nullptr;
    return std::make_unique<WebEngineWorld>(*module);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(WebEngine, BrowserContract,
                         ::testing::Values(BrowserKind{"webengine", &makeWebEngine}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace vireon
