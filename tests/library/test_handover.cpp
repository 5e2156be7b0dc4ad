// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over text of a library page: its fields, and which texts are
// songs the player may take.
#include "library/HandOver.h"

#include <gtest/gtest.h>

namespace vireon {
namespace {

TEST(SplitHandOver, SplitsAtEverySeparatorAndKeepsOnlyFourFields) {
    struct Case {
        const char *text;
        QStringList fields;
    } cases[] = {
        {"Song<>Singer<>http://h/s.mp3<>true", {"Song", "Singer", "http://h/s.mp3", "true"}},
        {"a<>b<>c<>d<>e<>f", {"a", "b", "c", "d"}},
        {"a<>b", {"a", "b"}},
        {"", {""}},
        {"<><><>", {"", "", "", ""}},
        {"a<b>c<>>d", {"a<b>c", ">d"}},
        {"a<><>", {"a", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitHandOver(QString::fromUtf8(c.text)), c.fields);
    }
}

TEST(ParseHandOver, TakesWebSongsWithTheirPlayFlag) {
    struct Case {
        const char *text;
        bool isSong;
        bool playNow;
    } cases[] = {
        {"春天<>林<>http://music.example/1.mp3<>true", true, true},
        {"Song<>Singer<>https://music.example/1.mp3<>true<>extra", true, true},
        // Exactly "true": anything else only adds the row.
        {"Song<>Singer<>http://music.example/1.mp3<>True", true, false},
        {"Song<>Singer<>http://music.example/1.mp3<>1", true, false},
        {"Song<>Singer<>http://music.example/1.mp3<>true ", true, false},
        {"Song<>Singer<>HTTP://music.example/1.mp3", true, false}, // three fields: not played
        // Fewer than three fields: cleared and ignored.
        {"Song<>Singer", false, false},
        // Addresses the player must not take from a page.
        {"Song<>Singer<>/home/user/secret.mp3<>true", false, false},
        {"Song<>Singer<>file:///etc/passwd<>true", false, false},
        {"Song<>Singer<>av://lavfi:sine<>true", false, false},
        {"Song<>Singer<>lavfi://sine<>true", false, false},
        {"Song<>Singer<>http://<>true", false, false},
        {"Song<>Singer<><>true", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto song = ParseHandOver(QString::fromUtf8(c.text));
        ASSERT_EQ(song.has_value(), c.isSong);
        if (song) {
            EXPECT_EQ(song->playNow, c.playNow);
        }
    }
    const auto song = ParseHandOver(u"春天<>林小雨<>http://music.example/a b.mp3<>true");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->title, u"春天");
    EXPECT_EQ(song->artist, u"林小雨");
    EXPECT_EQ(song->address, u"http://music.example/a b.mp3"); // the row keeps the text as handed over
}

} // namespace
} // namespace vireon
