// SPDX-License-Identifier: GPL-3.0-or-later
// The search request and the cut of the link out of the result page.
#include "lyrics/LyricSearch.h"

#include <gtest/gtest.h>

using namespace vireon;

// Covers a search on a web page in two halves: building the request address from host and song,
// and getting a link out of the page that comes back. LrcLinkFromPage goes through the second half
// from raw bytes to link, while FirstLrcLine and CutLrcLink are also tested alone.
TEST(LyricSearch, RequestCarriesTheSongPercentEncodedInTheCodePage) {
    const CodePage gbk;
    const QString prefix =
        u"http://lyrics.example.com:8080/m?f=ms&rn=10&tn=baidump3lyric&ct=150994944&word="_qs;
    struct Case {
        const char *song;
        const char *word;
    };
    // The word is encoded from its code page bytes: 你好 is the four bytes C4 E3 BA C3 in GBK, where
    // UTF-8 would give six. An encoded & or # cannot end the field early.
    const Case cases[] = {
        {"Song", "Song"},
        {"My Song", "My%20Song"},
        {"你好", "%C4%E3%BA%C3"},
        {"a&b=c#d", "a%26b%3Dc%23d"},
    };
    for (const Case &c : cases) {
        const QUrl url = LyricSearchUrl(u" lyrics.example.com:8080 "_qs, QString::fromUtf8(c.song), gbk);
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), prefix + QString::fromLatin1(c.word) + u"%20&lm=-1"_qs)
            << c.song;
    }
    EXPECT_FALSE(LyricSearchUrl(QString(), u"Song"_qs, gbk).isValid()) << "no host set";
    // The setting may hold a host and a port; a path, a query or a user part gives an invalid URL.
    EXPECT_FALSE(LyricSearchUrl(u"evil.example.com/x?"_qs, u"Song"_qs, gbk).isValid());
    EXPECT_FALSE(LyricSearchUrl(u"me@evil.example.com"_qs, u"Song"_qs, gbk).isValid());
}

TEST(LyricSearch, FirstLineWithLrcIsKept) {
    EXPECT_EQ(FirstLrcLine(u"<html>\r\n<style>.lrcbox{}</style>\r\n<a href=\"http://x/a.lrc\">"),
              u"<style>.lrcbox{}</style>"_qs)
        << "any lrc in the text, a style name too";
    // The upper-case LRC on the line before is passed over.
    EXPECT_EQ(FirstLrcLine(u"a\nb LRC\nc lrc\n"), u"c lrc"_qs) << "LF ends a line; the match is exact";
    EXPECT_TRUE(FirstLrcLine(u"<html>\n<p>nothing</p>").isNull());
}

TEST(LyricSearch, LinkFromTheLastHrefToTheLastLrc) {
    struct Case {
        const char *name;
        const char *line;
        const char *link; // "": no link
    };
    // Cutting from the last href to the last .lrc picks the second of two links. If the last .lrc
    // stands before the last href, as in the b.txt row, there is nothing to cut. What is cut must
    // be a full http or https address without blanks.
    const Case cases[] = {
        {"one quoted link", "<a href=\"http://h.example/1/a.lrc\">a</a>", "http://h.example/1/a.lrc"},
        {"single quotes", "<a href='https://h.example/b.lrc'>", "https://h.example/b.lrc"},
        {"no quotes", "<a href=http://h.example/c.lrc>", "http://h.example/c.lrc"},
        {"two links: the last", "<a href=\"http://h/1.lrc\">1</a> <a href=\"http://h/2.lrc\">2</a>",
         "http://h/2.lrc"},
        {"a relative link", "<a href=\"/lrc/a.lrc\">", ""},
        {"another scheme", "<a href=\"file:///etc/a.lrc\">", ""},
        {"javascript", "<a href=\"javascript:x('.lrc\">", ""},
        {"no .lrc after the href", "<a href=\"http://h/a.lrc\"> <a href=\"http://h/b.txt\">", ""},
        {"no href", "download.lrc here", ""},
        {"a blank inside", "<a href=\"http://h/a b.lrc\">", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CutLrcLink(QString::fromUtf8(c.line)), QString::fromUtf8(c.link)) << c.name;
}

TEST(LyricSearch, PagesInTheCodePageOrUtf8) {
    const CodePage gbk;
    const QString page = u"<p>歌词</p>\r\n<a href=\"http://h.example/月亮.lrc\">下载lrc</a>\r\n"_qs;
    EXPECT_EQ(LrcLinkFromPage(gbk.encode(page), gbk), u"http://h.example/月亮.lrc"_qs);
    // The same code page is passed for both pages, so UTF-8 has to be recognised from the bytes
    // themselves.
    EXPECT_EQ(LrcLinkFromPage(page.toUtf8(), gbk), u"http://h.example/月亮.lrc"_qs);
    EXPECT_EQ(LrcLinkFromPage("<html></html>", gbk), QString());
}
