// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/MediaText.h"

#include <gtest/gtest.h>

namespace vireon {
namespace {

// Checks, from tables of cases, how text to show is made: MediaNameOf picks a name from an address
// and a title, and PlayerText repairs a tag whose bytes were read in the wrong character set. A
// row that fails is reported by its address or description, and the rows after it still run.
TEST(MediaNameOf, IsTheTitleElseTheFileNameWithoutItsExtension) {
    const struct {
        const char *url, *title, *name;
    } cases[] = {
        {"/music/a.mp3", "夜来香", "夜来香"},
        {"/music/月亮代表我的心.mp3", "", "月亮代表我的心"},
        {"/music/a.b.mp3", "", "a.b"},
        {"/music/a.mp3", "  ", "a"},
        {"/music/noext", "", "noext"},
        {"/music/.hidden", "", ".hidden"},
        {"http://host/dir/song.wma?id=3#x", "", "song"},
        {"http://host/", "", "http://host/"},
        {"http://host/%E6%AD%8C.mp3", "", "歌"},
        {"", "", ""},
    };
    // A title of blanks counts as none, and only the last extension goes: "a.b.mp3" gives "a.b".
    for (const auto &c : cases)
        EXPECT_EQ(MediaNameOf(QString::fromUtf8(c.url), QString::fromUtf8(c.title)),
                  QString::fromUtf8(c.name))
            << c.url;
}

// The player reads code-page tags as Latin-1: such texts are taken back into
// their bytes and decoded; anything else stays as the player gave it.
TEST(PlayerText, LatinOneReadingsOfCodePageBytesAreDecoded) {
    // Gives each byte the character of the same number, so CC becomes U+00CC: the misreading to be
    // undone.
    const auto latin1 = [](const QByteArray &bytes) { return QString::fromLatin1(bytes); };
    const struct {
        const char *what;
        // Text, not bytes, because the row with 晴天 holds characters that Latin-1 cannot carry.
        QString given;
        QByteArray codePage;
        QString shown;
    } cases[] = {
        {"GBK read as Latin-1", latin1("\xcc\xf0\xc3\xdb\xc3\xdb"), "GB18030", QStringLiteral("甜蜜蜜")},
        {"Big5 read as Latin-1", latin1("\xa9]\xa8\xd3\xad\xbb"), "Big5", QStringLiteral("夜來香")},
        {"windows-1251 read as Latin-1", latin1("\xcf\xe5\xf1\xed\xff"), "windows-1251",
         QStringLiteral("Песня")},
        {"ASCII", QStringLiteral("Track 1"), "GB18030", QStringLiteral("Track 1")},
        {"already Unicode", QStringLiteral("晴天 Café"), "GB18030", QStringLiteral("晴天 Café")},
        // E9 ends the text, which no GB18030 character does.
        {"no text of the code page", QStringLiteral("Café"), "GB18030", QStringLiteral("Café")},
        {"Latin-1 under a Western code page", QStringLiteral("Café Müller"), "windows-1252",
         QStringLiteral("Café Müller")},
        {"empty", QString(), "GB18030", QString()},
    };
    // The windows-1252 row reads the same decoded or left alone, as é is E9 in both sets.
    for (const auto &c : cases)
        EXPECT_EQ(PlayerText(c.given, CodePage(c.codePage)), c.shown) << c.what;
}

} // namespace
} // namespace vireon
