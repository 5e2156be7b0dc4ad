// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/browser/WebBrowser.h"

#include <QPointer>

#include <memory>

class QWebEngineProfile;
class QWebEngineView;

namespace vireon {

class SilentPage;

// The web browser on Qt WebEngine: its own off-the-record profile, a page
// that raises no dialogs, a view placed by the window that holds it.
class WebEngineBrowser final : public WebBrowser {
    Q_OBJECT
public:
    explicit WebEngineBrowser(QWidget *parent);
    // The view and its page go before the profile (Qt WebEngine warns and
    // may crash otherwise).
    ~WebEngineBrowser() override;

    QWidget *view() override;
    void Navigate(const QUrl &url) override;
    void showPage(const QString &html, const QUrl &baseUrl) override;
    void setUserAgent(const QString &agent) override;
    ReadyState readyState() const override { return m_state; }
    QUrl url() const override;
    void takeHandOver(const QStringList &origins, TakeDone done) override;

private:
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<SilentPage> m_page;
    QPointer<QWebEngineView> m_view;
    ReadyState m_state = ReadyState::Uninitialized;
};

} // namespace vireon
