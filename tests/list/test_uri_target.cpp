// SPDX-License-Identifier: GPL-3.0-or-later
// What a URI handed in from the desktop becomes, and what is refused.
#include "list/PathNames.h"

#include <gtest/gtest.h>

using namespace vireon;

TEST(UriTarget, FileUrisBecomeAbsolutePathsAndOddOnesAreRefused) {
    const QStringList schemes{QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
    const struct {
        const char *uri;
        const char *target; // "" : refused
    } cases[] = {
        {"file:///music/a.mp3", "/music/a.mp3"},
        {"file://localhost/music/a.mp3", "/music/a.mp3"},
        {"file:///music/%E5%AA%92%E4%BD%93%20%E7%9B%AE%E5%BD%95/a.mp3", "/music/媒体 目录/a.mp3"},
        {"file:///music/媒体 目录/a.mp3", "/music/媒体 目录/a.mp3"}, // unencoded, as some desktops send it
        {"file:///music/%B8%E8.flac", "/music/歌.flac"}, // GBK bytes (歌), decoded through the code page
        {"http://radio.example.com/live?x=1", "http://radio.example.com/live?x=1"},
        {"file:rel.mp3", ""},           // no path of its own
        {"file://otherhost/x.mp3", ""}, // another machine's file
        {"av://lavfi:sine", ""},        // not a scheme that is played
        {"/music/a.mp3", ""},           // no scheme at all
        {"", ""},
    };
    for (const auto &c : cases) {
        const UriTarget t = ResolveUri(QString::fromUtf8(c.uri), schemes);
        EXPECT_EQ(t.target, QString::fromUtf8(c.target)) << c.uri;
        EXPECT_EQ(t.error.isEmpty(), *c.target != '\0') << c.uri << " " << t.error.toStdString();
    }
}

TEST(UriTarget, OverlongTextsAreRefused) {
    const QString path = QStringLiteral("/m/") + QString(MaxPathBytes, u'a');
    EXPECT_TRUE(IsOverlongPath(path));
    EXPECT_FALSE(IsOverlongPath(path.left(MaxPathBytes)));
    // Counted in UTF-8 bytes: 1,366 Chinese characters take 4,098.
    EXPECT_TRUE(IsOverlongPath(QString(1366, QChar(0x97F3))));
    EXPECT_FALSE(IsOverlongPath(QString(1365, QChar(0x97F3))));
    EXPECT_FALSE(ResolveUri(QStringLiteral("file://") + path, {QStringLiteral("file")}).error.isEmpty());
}
