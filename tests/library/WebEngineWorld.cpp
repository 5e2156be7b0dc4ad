// The contract suite against Qt WebEngine, loaded from its run-time module.
#include "BrowserContract.h"
#include "WebEngineSupport.h"

#include <QSignalSpy>
#include <QWidget>

namespace vireon {
namespace {

class WebEngineWorld : public BrowserWorld {
public:
    explicit WebEngineWorld(BrowserModule &module) {
        // The host gets its size and is shown before the browser is created in it.
        host_.resize(600, 400);
        host_.show();
        browser_ = module.createBrowser(&host_);
        browser_->view()->setGeometry(0, 0, 600, 400);
    }
    // QWidget's destructor deletes its children, so the browser created under host_ has to go
    // before host_ does.
    ~WebEngineWorld() override { browser_.reset(); }
    WebBrowser &browser() override { return *browser_; }
    bool open(const QString &html, const QUrl &address) override {
        // The spy comes before showPage() so that a load that finishes early is not missed.
        QSignalSpy finished(browser_.get(), &WebBrowser::loadFinished);
        browser_->showPage(html, address);
        // The signal alone does not suffice: the ready state must be Complete as well. A timeout
        // gives false, which stops the test at its ASSERT_TRUE.
        return WaitFor([&] { return !finished.isEmpty(); }) &&
               browser_->readyState() == WebBrowser::ReadyState::Complete;
    }
    QString text(const QString &id) override {
        return RunScript(*browser_, QStringLiteral("document.getElementById('%1').innerText").arg(id))
            .toString();
    }

private:
    QWidget host_;
    std::unique_ptr<WebBrowser> browser_;
};

// Null tells the suite's SetUp that the module did not load, and the test fails there instead of
// crashing.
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
