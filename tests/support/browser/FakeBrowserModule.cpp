// SPDX-License-Identifier: GPL-3.0-or-later
// A run-time browser module around FakeWebBrowser, for tests of the library
// window and of the loading.
#include "FakeWebBrowser.h"

namespace vireon {

class FakeBrowserModule : public QObject, public BrowserModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VireonBrowserModule_iid)
    Q_INTERFACES(vireon::BrowserModule)
public:
    std::unique_ptr<WebBrowser> createBrowser(QWidget *parent) override {
        return std::make_unique<FakeWebBrowser>(parent);
    }
};

} // namespace vireon

#include "FakeBrowserModule.moc"
