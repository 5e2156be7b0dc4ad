// SPDX-License-Identifier: GPL-3.0-or-later
// The library site's addresses: what goes on the wire, and which pages count
// as the site's own.
#include "core/CodePage.h"
#include "library/LibraryUrls.h"

#include <gtest/gtest.h>

namespace vireon {
namespace {

TEST(LibraryUrls, StartPageIsOnTheHostSetting) {
    EXPECT_EQ(StartPageUrl(QStringLiteral("music.example.com")).toString(),
              u"http://music.example.com/vireon/search.html");
    EXPECT_EQ(StartPageUrl(QStringLiteral("127.0.0.1:8080")).toString(),
              u"http://127.0.0.1:8080/vireon/search.html");
}

// The text is first turned into the code page's bytes, and then each byte that could not stand in
// a query value is written as %XX. 春 is B4 BA in the default code page and so travels as %B4%BA,
// while letters and dots go as they are.
TEST(LibraryUrls, SearchTextTravelsAsTheCodePagesBytesPercentEncoded) {
    const CodePage gbk;
    struct Case {
        QString text;
        QByteArray wire;
    } cases[] = {
        {QStringLiteral("春天"), "http://h:81/vireon/result.asp?k=%B4%BA%CC%EC"},
        // GB18030 bytes that also read as UTF-8 stay the same bytes.
        {QStringLiteral("一时"), "http://h:81/vireon/result.asp?k=%D2%BB%CA%B1"},
        {QString(), "http://h:81/vireon/result.asp?k="},
        // Nothing typed can end the value, add a key or cut the address.
        {QStringLiteral("a b&x=1#top+%"), "http://h:81/vireon/result.asp?k=a%20b%26x%3D1%23top%2B%25"},
        {QStringLiteral("输入歌名、歌手..."),
         "http://h:81/vireon/result.asp?k=%CA%E4%C8%EB%B8%E8%C3%FB%A1%A2%B8%E8%CA%D6..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QUrl url = SearchUrl(QStringLiteral("h:81"), c.text, gbk);
        EXPECT_TRUE(url.isValid());
        // Compared in encoded form, because a decoded address would read D2 BB CA B1 as two UTF-8
        // characters and hide which bytes are really sent.
        EXPECT_EQ(url.toEncoded(), c.wire);
        EXPECT_EQ(url.host(), u"h");
        EXPECT_EQ(url.path(), u"/vireon/result.asp");
    }
    // The code page passed in decides the bytes: the same 春 is now the three UTF-8 bytes E6 98 A5.
    EXPECT_EQ(SearchUrl(QStringLiteral("h"), QStringLiteral("春"), CodePage("UTF-8")).toEncoded(),
              "http://h/vireon/result.asp?k=%E6%98%A5");
}

// A page counts when its scheme is http or https and its host and port match the setting. Case is
// ignored and a scheme's default port may be spelled out, so :80 on http equals no port, but 8080
// does not. Hosts are compared whole and as written: a longer name that begins with the host
// fails, and so does localhost for 127.0.0.1. An empty setting matches no page.
TEST(LibraryUrls, OnlyTheSitesOwnPagesCount) {
    struct Case {
        const char *host;
        const char *page;
        bool ours;
    } cases[] = {
        {"music.example.com", "http://music.example.com/vireon/result.asp?k=a", true},
        {"music.example.com", "https://music.example.com/x", true},
        {"music.example.com", "http://MUSIC.example.com:80/x", true},
        {"music.example.com", "https://music.example.com:443/x", true},
        {"music.example.com", "http://music.example.com:8080/x", false},
        {"music.example.com", "http://evil.example.com/x", false},
        {"music.example.com", "http://music.example.com.evil.test/x", false},
        {"music.example.com", "file:///vireon/search.html", false},
        {"music.example.com", "about:blank", false},
        {"music.example.com", "data:text/html,x", false},
        {"127.0.0.1:8080", "http://127.0.0.1:8080/vireon/search.html", true},
        {"127.0.0.1:8080", "https://127.0.0.1:8080/", true},
        {"127.0.0.1:8080", "http://127.0.0.1:8081/", false},
        {"127.0.0.1:8080", "http://127.0.0.1/", false},
        {"127.0.0.1:8080", "http://localhost:8080/", false},
        {"", "http://music.example.com/", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.host) + " " + c.page);
        EXPECT_EQ(IsLibraryPage(QUrl(QString::fromUtf8(c.page)), QString::fromUtf8(c.host)), c.ours);
    }
}

// A page's origin has a lower-case host and leaves out the port that is its scheme's default.
TEST(LibraryUrls, OriginsAreSpelledAsPagesSeeThem) {
    EXPECT_EQ(LibraryOrigins(QStringLiteral("Music.Example.com")),
              (QStringList{QStringLiteral("http://music.example.com"),
                           QStringLiteral("https://music.example.com")}));
    EXPECT_EQ(
        LibraryOrigins(QStringLiteral("127.0.0.1:8080")),
        (QStringList{QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("https://127.0.0.1:8080")}));
    // Port 443 is the default of https only, so it drops out there and stays on the http origin.
    EXPECT_EQ(LibraryOrigins(QStringLiteral("h:443")),
              (QStringList{QStringLiteral("http://h:443"), QStringLiteral("https://h")}));
    EXPECT_EQ(LibraryOrigins(QStringLiteral("[::1]:9000")),
              (QStringList{QStringLiteral("http://[::1]:9000"), QStringLiteral("https://[::1]:9000")}));
    EXPECT_TRUE(LibraryOrigins(QString()).isEmpty());
}

} // namespace
} // namespace vireon
