// SPDX-License-Identifier: GPL-3.0-or-later
// The contract suite against the scripted browser.
#include "BrowserContract.h"
#include "FakeWebBrowser.h"

namespace vireon {
namespace {

// Adapts the scripted browser to the interface the contract suite drives. open() loads the page
// into the fake and reports success without waiting, and text() asks the fake for the element's
// text.
class FakeBrowserWorld : public BrowserWorld {
public:
    FakeBrowserWorld() : m_fake(&m_host) {}
    WebBrowser &browser() override { return m_fake; }
    bool open(const QString &html, const QUrl &address) override {
        m_fake.load(address, html);
        return true;
    }
    QString text(const QString &id) override { return m_fake.elementText(id); }

private:
    // Declared before m_fake, which is constructed with its address, and therefore destroyed after
    // it.
    QWidget m_host;
    FakeWebBrowser m_fake;
};

std::unique_ptr<BrowserWorld> makeFake() { return std::make_unique<FakeBrowserWorld>(); }

} // namespace

INSTANTIATE_TEST_SUITE_P(Fake, BrowserContract, ::testing::Values(BrowserKind{"fake", &makeFake}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace vireon
