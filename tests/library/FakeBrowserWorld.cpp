// The contract suite against the scripted browser.
#include "BrowserContract.h"
#include "FakeWebBrowser.h"

namespace vireon {
namespace {

class FakeBrowserWorld : public BrowserWorld {
public:
    // host_ is declared before fake_, so it exists when its address is passed and outlives the
    // fake.
    FakeBrowserWorld() : fake_(&host_) {}
    WebBrowser &browser() override { return fake_; }
    // The scripted load is finished when it returns, so there is nothing to wait for and no
    // failure to report.
    bool open(const QString &html, const QUrl &address) override {
        fake_.load(address, html);
        return true;
    }
    QString text(const QString &id) override { return fake_.elementText(id); }

private:
    QWidget host_;
    FakeWebBrowser fake_;
};

std::unique_ptr<BrowserWorld> makeFake() { return std::make_unique<FakeBrowserWorld>(); }

} // namespace

// The generator ends the test names in "fake" instead of an index.
INSTANTIATE_TEST_SUITE_P(Fake, BrowserContract, ::testing::Values(BrowserKind{"fake", &makeFake}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace vireon
