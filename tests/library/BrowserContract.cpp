// SPDX-License-Identifier: GPL-3.0-or-later
// What the library window relies on from its browser, run against the
// scripted fake and against Qt WebEngine alike.
#include "BrowserContract.h"

#include "EventLoopWait.h"

#include <QTest>

namespace vireon {

// Runs the same hand-over rules against whichever browser the test parameter's factory builds.
// SetUp makes a fresh world for each test; a test opens a page under a chosen address, take() asks
// the browser for the next hand-over, and text() reads elements back to show what the page kept.
// The fatal check on the world stops a test before browser() would dereference null.
void BrowserContract::SetUp() {
    m_world = GetParam().make();
    ASSERT_TRUE(m_world);
}

std::optional<QString> BrowserContract::take(const QStringList &origins) {
    // A separate flag is needed because nullopt is itself an answer: nothing to take must not look
    // like no reply yet.
    bool done = false;
    std::optional<QString> result;
    browser().takeHandOver(origins, [&](std::optional<QString> text) {
        done = true;
        result = text;
    });
    EXPECT_TRUE(test::WaitInLoop([&] { return done; }, 20000));
    return result;
}

namespace {

const QUrl kPage(QStringLiteral("http://127.0.0.1:8080/vireon/result.asp?k=a"));
const QStringList kOrigins{QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("https://127.0.0.1:8080")};

QString Page(const QString &body) {
    return QStringLiteral("<html><head><title>t</title></head><body>") + body +
           QStringLiteral("</body></html>");
}

} // namespace

TEST_P(BrowserContract, TakesTheFirstHandOverInDocumentOrderAndClearsIt) {
    // In the page source &lt;&gt; is the escaped form of <>, so "one" and "two" hold the separator
    // while "menu" and "empty" do not. The upper-case DIV must be found as well.
    ASSERT_TRUE(m_world->open(
        Page(QStringLiteral(
            "<div id=\"menu\">首页</div><div id=\"empty\"></div>"
            "<DIV id=\"one\">春天&lt;&gt;林&lt;&gt;http://127.0.0.1:8080/1.mp3&lt;&gt;true</DIV>"
            "<p>text</p><div id=\"two\">B&lt;&gt;C&lt;&gt;http://127.0.0.1:8080/2.mp3</div>")),
        kPage));
    EXPECT_EQ(browser().readyState(), WebBrowser::ReadyState::Complete);
    EXPECT_EQ(browser().url(), kPage);
    EXPECT_EQ(take(kOrigins), QStringLiteral("春天<>林<>http://127.0.0.1:8080/1.mp3<>true"));
    EXPECT_EQ(m_world->text(QStringLiteral("one")), QString());
    EXPECT_EQ(take(kOrigins), QStringLiteral("B<>C<>http://127.0.0.1:8080/2.mp3"));
    EXPECT_EQ(take(kOrigins), std::nullopt);
    EXPECT_EQ(m_world->text(QStringLiteral("menu")), u"首页");
}

TEST_P(BrowserContract, AWrappingDivIsPageTextAndOnlyTheInnerOneIsTaken) {
    ASSERT_TRUE(m_world->open(
        Page(QStringLiteral("<div id=\"outer\">Intro <div id=\"inner\">S&lt;&gt;A&lt;&gt;http://h/s.mp3</div>"
                            " tail</div><div id=\"next\">N&lt;&gt;A&lt;&gt;http://h/n.mp3</div>")),
        kPage));
    // The outer div's text includes the inner one's separators, so matching on text alone would
    // also take "Intro" and "tail".
    EXPECT_EQ(take(kOrigins), QStringLiteral("S<>A<>http://h/s.mp3"));
    EXPECT_TRUE(m_world->text(QStringLiteral("outer")).contains(u"Intro"));
    EXPECT_TRUE(m_world->text(QStringLiteral("outer")).contains(u"tail"));
    EXPECT_EQ(take(kOrigins), QStringLiteral("N<>A<>http://h/n.mp3"));
}

TEST_P(BrowserContract, APageOfAnotherOriginIsNeitherReadNorChanged) {
    const QString page = Page(QStringLiteral("<div id=\"h\">S&lt;&gt;A&lt;&gt;http://h/s.mp3</div>"));
    // The first address differs from kOrigins in its port, the second names the host differently,
    // the third is another host altogether.
    for (const char *address :
         {"http://127.0.0.1:8081/vireon/search.html", "http://localhost:8080/", "http://elsewhere.test/"}) {
        SCOPED_TRACE(address);
        ASSERT_TRUE(m_world->open(page, QUrl(QString::fromUtf8(address))));
        EXPECT_EQ(take(kOrigins), std::nullopt);
        EXPECT_EQ(m_world->text(QStringLiteral("h")), u"S<>A<>http://h/s.mp3");
    }
}

TEST_P(BrowserContract, DivsWithoutTheSeparatorAreNeverTaken) {
    // Both angle brackets occur here, but never side by side as <>.
    ASSERT_TRUE(m_world->open(
        Page(QStringLiteral("<div id=\"a\">a &lt; b &gt; c</div><div id=\"b\">x</div>")), kPage));
    EXPECT_EQ(take(kOrigins), std::nullopt);
    EXPECT_EQ(m_world->text(QStringLiteral("a")), u"a < b > c");
}

} // namespace vireon
