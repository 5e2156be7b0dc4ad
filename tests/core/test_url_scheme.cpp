// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/UrlScheme.h"

#include <QString>

#include <gtest/gtest.h>

using vireon::UrlSchemeOf;

// The same answer for text and bytes: rows hold either.
TEST(UrlScheme, TheSchemeOfAnAddressAndNothingElse) {
    // An answer keeps the letter case of the address. A scheme starts with an ASCII letter, may go
    // on with digits, plus, dot or hyphen, and counts only before a full "://", so "http:/x" and
    // "C:\music\a.mp3" both give an empty one.
    const std::pair<const char *, const char *> cases[] = {
        {"http://example.org/a.mp3", "http"},
        {"HTTPS://example.org", "HTTPS"},
        {"svn+ssh://host/x", "svn+ssh"},
        {"a1.b-c://x", "a1.b-c"},
        {"file:///music/a.mp3", "file"},
        {"x://", "x"},
        {"/music/a.mp3", ""},
        {"C:\\music\\a.mp3", ""},
        {"1http://x", ""},
        {"http:/x", ""},
        {"http:", ""},
        {"://x", ""},
        {"歌://x", ""},
        {"", ""},
    };
    for (const auto &[text, scheme] : cases) {
        EXPECT_EQ(UrlSchemeOf(QString::fromUtf8(text)).toString(), QString::fromUtf8(scheme)) << text;
        EXPECT_EQ(UrlSchemeOf(QByteArray(text)).toByteArray(), QByteArray(scheme)) << text;
    }
}
