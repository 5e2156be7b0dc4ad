// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/browser/WebBrowser.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <variant>
#include <vector>

namespace vireon {

// A scripted web browser. Pages are small well-formed (X)HTML texts: the
// fake keeps their elements (tag, id, text and nesting) and answers
// takeHandOver by the same rules as the real browser. A navigation stays
// loading until the test finishes it; script calls are answered from the
// event loop, as the real browser answers them.
class FakeWebBrowser : public WebBrowser {
    Q_OBJECT
public:
    explicit FakeWebBrowser(QWidget *parent);
    ~FakeWebBrowser() override;

    QWidget *view() override { return m_view; }
    void Navigate(const QUrl &url) override;
    void showPage(const QString &html, const QUrl &baseUrl) override;
    void setUserAgent(const QString &agent) override { m_userAgent = agent; }
    QString userAgent() const { return m_userAgent; }
    ReadyState readyState() const override { return m_state; }
    QUrl url() const override { return m_url; }
    void takeHandOver(const QStringList &origins, TakeDone done) override;

    // Completes the navigation under way with this page.
    void finishLoad(const QString &html, bool ok = true);
    // Navigates and completes at once.
    void load(const QUrl &url, const QString &html);
    // The page's script closes its window.
    void closeWindow();

    // The text of the element with this id ("" when there is none).
    QString elementText(const QString &id) const;
    const QList<QUrl> &navigations() const { return m_navigations; }
    const QList<QString> &shownPages() const { return m_shownPages; }
    int takeCalls() const { return m_takeCalls; }
    // Script calls from now on are never answered (a page that went away
    // while one was under way).
    void stopAnswering() { m_answering = false; }

    // location.origin of an address.
    static QString originOf(const QUrl &url);

private:
    struct Element {
        QString tag, id;
        // Text runs and child elements (indexes) in document order.
        std::vector<std::variant<QString, int>> content;
    };
    void parse(const QString &html);
    QString innerText(int element) const;
    bool contains(int outer, int inner) const;
    void inOrder(int element, std::vector<int> &out) const;
    std::optional<QString> take(const QStringList &origins);

    QPointer<QWidget> m_view;
    ReadyState m_state = ReadyState::Uninitialized;
    QUrl m_url;
    std::vector<Element> m_elements; // 0 is the document
    QList<QUrl> m_navigations;
    QList<QString> m_shownPages;
    int m_takeCalls = 0;
    bool m_answering = true;
    QString m_userAgent;
};

} // namespace vireon
