// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browser/webengine/WebEngineBrowser.h"

#include "core/Logging.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace vireon {

// Pages run in the library window without a person asked first: no alert,
// confirm, prompt or file chooser reaches the screen, a certificate error is
// refused, and no feature (camera, location, ...) is granted.
class SilentPage final : public QWebEnginePage {
public:
    explicit SilentPage(QWebEngineProfile *profile) : QWebEnginePage(profile) {
        connect(this, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
            qCInfo(lcWebEngine).noquote()
                << "certificate refused:" << error.url().toString() << error.description();
            error.rejectCertificate();
        });
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl &origin, Feature feature) {
                    setFeaturePermission(origin, feature, PermissionDeniedByUser);
                });
    }

protected:
    // A link that asks for a new window opens in this one: the library window
    // is the only browser here. Scripts cannot open windows unasked.
    QWebEnginePage *createWindow(WebWindowType) override {
        auto *opened = new QWebEnginePage(profile(), this);
        connect(opened, &QWebEnginePage::urlChanged, this, [this, opened](const QUrl &url) {
            if (url.isEmpty())
                return;
            setUrl(url);
            opened->deleteLater();
        });
        return opened;
    }
    void javaScriptAlert(const QUrl &, const QString &) override {}
    bool javaScriptConfirm(const QUrl &, const QString &) override { return false; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override {
        return false;
    }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override {
        return {};
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int line,
                                  const QString &source) override {
        qCDebug(lcWebEngine).noquote() << source << line << message;
    }
};

namespace {

// Runs in a world of its own, so the page's script cannot stand in for the
// DOM functions it calls. The fake browser of the tests does the same.
constexpr char kTakeScript[] = R"JS(
(function (origins) {
  if (document.readyState !== 'complete' || origins.indexOf(location.origin) < 0)
    return null;
  var all = document.getElementsByTagName('*'), found = [];
  for (var i = 0; i < all.length; ++i) {
    var e = all[i];
    if (String(e.tagName).toUpperCase() !== 'DIV')
      continue;
    var t = e.innerText;
    if (typeof t === 'string' && t.indexOf('<>') >= 0)
      found.push(e);
  }
  // A DIV that holds a hand-over DIV is page text around it: the next DIV
  // found lies inside it when it holds one.
  for (var j = 0; j < found.length; ++j) {
    if (j + 1 < found.length && found[j].contains(found[j + 1]))
      continue;
    var text = found[j].innerText;
    found[j].innerText = '';
    return text;
  }
  return null;
})(%1)
)JS";

} // namespace

WebEngineBrowser::WebEngineBrowser(QWidget *parent)
    : m_profile(std::make_unique<QWebEngineProfile>()),
      m_page(std::make_unique<SilentPage>(m_profile.get())) {
    m_view = new QWebEngineView(parent);
    m_view->setPage(m_page.get());
    connect(m_page.get(), &QWebEnginePage::loadStarted, this, [this] {
        m_state = ReadyState::Loading;
        Q_EMIT loadStarted();
    });
    connect(m_page.get(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_state = ReadyState::Complete;
        Q_EMIT loadFinished(ok);
    });
    connect(m_page.get(), &QWebEnginePage::titleChanged, this, &WebBrowser::titleChanged);
    // A page may close its window: the browser then shows an empty page.
    connect(m_page.get(), &QWebEnginePage::windowCloseRequested, this, [this] {
        m_page->setUrl(QUrl(QStringLiteral("about:blank")));
        Q_EMIT windowClosed();
    });
}

WebEngineBrowser::~WebEngineBrowser() {
    delete m_view.data();
    m_page.reset();
    m_profile.reset();
}

QWidget *WebEngineBrowser::view() { return m_view; }

// The document shown is on its way out from here on, before the page says
// the new load has started.
void WebEngineBrowser::Navigate(const QUrl &url) {
    m_state = ReadyState::Loading;
    m_page->setUrl(url);
}

void WebEngineBrowser::showPage(const QString &html, const QUrl &baseUrl) {
    m_state = ReadyState::Loading;
    m_page->setHtml(html, baseUrl);
}

void WebEngineBrowser::setUserAgent(const QString &agent) { m_profile->setHttpUserAgent(agent); }

QUrl WebEngineBrowser::url() const { return m_page->url(); }

void WebEngineBrowser::takeHandOver(const QStringList &origins, TakeDone done) {
    const QString list =
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(origins)).toJson(QJsonDocument::Compact));
    QPointer<WebEngineBrowser> self(this);
    m_page->runJavaScript(QString::fromLatin1(kTakeScript).arg(list), QWebEngineScript::ApplicationWorld,
                          [self, done = std::move(done)](const QVariant &result) {
                              if (!self)
                                  return;
                              if (result.typeId() == QMetaType::QString)
                                  done(result.toString());
                              else
                                  done(std::nullopt);
                          });
}

} // namespace vireon
