// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeWebBrowser.h"

#include <QTimer>
#include <QXmlStreamReader>

namespace vireon {

// A scripted page lives here as a flat vector of elements that refer to one another by index, with
// entry 0 standing for the document itself. Loading goes through Navigate or showPage, then
// finishLoad, which parses the markup before it announces completion, so slots on loadFinished
// already see the new elements. Text lookups and take walk that vector recursively from entry 0. A
// take succeeds only in the Complete state and empties the element it reads, so the same text is
// handed over once per load.
FakeWebBrowser::FakeWebBrowser(QWidget *parent) : m_view(new QWidget(parent)) { m_elements.push_back({}); }

// The view belongs to its Qt parent too, which may have deleted it first; the QPointer is then
// null and the delete does nothing.
FakeWebBrowser::~FakeWebBrowser() { delete m_view.data(); }

void FakeWebBrowser::Navigate(const QUrl &url) {
    m_navigations << url;
    m_url = url;
    m_state = ReadyState::Loading;
    Q_EMIT loadStarted();
}

void FakeWebBrowser::showPage(const QString &html, const QUrl &baseUrl) {
    m_shownPages << html;
    m_url = baseUrl;
    m_state = ReadyState::Loading;
    Q_EMIT loadStarted();
    finishLoad(html);
}

void FakeWebBrowser::finishLoad(const QString &html, bool ok) {
    parse(html);
    m_state = ReadyState::Complete;
    Q_EMIT loadFinished(ok);
}

void FakeWebBrowser::load(const QUrl &url, const QString &html) {
    Navigate(url);
    finishLoad(html);
}

void FakeWebBrowser::closeWindow() {
    // The blank page replaces the old elements first, so slots on windowClosed find no page text
    // left; they also run after a loadStarted and a loadFinished.
    load(QUrl(QStringLiteral("about:blank")), QString());
    Q_EMIT windowClosed();
}

QString FakeWebBrowser::originOf(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == u"https" ? 443 : 80;
    QString origin = scheme + QStringLiteral("://") + url.host().toLower();
    if (url.port(defaultPort) != defaultPort)
        origin += u':' + QString::number(url.port());
    return origin;
}

void FakeWebBrowser::parse(const QString &html) {
    m_elements.assign(1, {});
    QXmlStreamReader xml(html);
    std::vector<int> open{0};
    // Malformed or empty markup ends the loop early, and the elements read so far stay.
    while (!xml.atEnd() && !xml.hasError()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const int index = int(m_elements.size());
            m_elements.push_back(
                {xml.name().toString(), xml.attributes().value(QStringLiteral("id")).toString(), {}});
            // The parent stores an index, not a pointer, because push_back may move the vector's
            // storage.
            m_elements[open.back()].content.emplace_back(index);
            open.push_back(index);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            m_elements[open.back()].content.emplace_back(xml.text().toString());
            break;
        default:
            break;
        }
    }
}

QString FakeWebBrowser::innerText(int element) const {
    QString text;
    for (const auto &piece : m_elements[element].content)
        text += std::holds_alternative<QString>(piece) ? std::get<QString>(piece)
                                                       : innerText(std::get<int>(piece));
    return text;
}

void FakeWebBrowser::inOrder(int element, std::vector<int> &out) const {
    for (const auto &piece : m_elements[element].content)
        if (std::holds_alternative<int>(piece)) {
            out.push_back(std::get<int>(piece));
            inOrder(std::get<int>(piece), out);
        }
}

bool FakeWebBrowser::contains(int outer, int inner) const {
    std::vector<int> inside;
    inOrder(outer, inside);
    return std::find(inside.begin(), inside.end(), inner) != inside.end();
}

QString FakeWebBrowser::elementText(const QString &id) const {
    std::vector<int> all;
    inOrder(0, all);
    for (int e : all)
        if (m_elements[e].id == id)
            return innerText(e);
    return QString();
}

std::optional<QString> FakeWebBrowser::take(const QStringList &origins) {
    if (m_state != ReadyState::Complete || !origins.contains(originOf(m_url)))
        return std::nullopt;
    std::vector<int> all, found;
    inOrder(0, all);
    for (int e : all)
        if (m_elements[e].tag.toUpper() == u"DIV" && innerText(e).contains(u"<>"))
            found.push_back(e);
    for (size_t j = 0; j < found.size(); ++j) {
        // Matches are in document order, so a nested match directly follows its ancestor. With an
        // outer and an inner DIV both matching, found is {outer, inner}: the outer is skipped and
        // the inner taken.
        if (j + 1 < found.size() && contains(found[j], found[j + 1]))
            continue;
        const QString text = innerText(found[j]);
        m_elements[found[j]].content.clear();
        return text;
    }
    return std::nullopt;
}

void FakeWebBrowser::takeHandOver(const QStringList &origins, TakeDone done) {
    ++m_takeCalls;
    if (!m_answering)
        return;
    // State, address and elements are examined when the timer fires, not at the call, so a
    // navigation started in between yields nullopt. With this as context, destroying the browser
    // drops the pending answer.
    QTimer::singleShot(0, this, [this, origins, done = std::move(done)] { done(take(origins)); });
}

} // namespace vireon
