// SPDX-License-Identifier: GPL-3.0-or-later
// What a user types into the playlist's filter and what it finds: the text,
// its pinyin and the initials of its syllables.
#include "core/PinyinMatch.h"

#include <gtest/gtest.h>

using namespace vireon;
using namespace Qt::StringLiterals;

TEST(PinyinMatch, TypedTextFindsTitlesAndArtistsByTheirReadings) {
    const struct {
        QString text, typed;
        bool found;
    } cases[] = {
        {u"周杰伦"_s, u"zjl"_s, true},        // initials
        {u"周杰伦"_s, u"zhoujielun"_s, true}, // the whole reading, no tones
        {u"周杰伦"_s, u"jielun"_s, true},     // part of it
        {u"周杰伦"_s, u"Zhou Jie"_s, true},   // letter case and spaces aside
        {u"晴天"_s, u"qingtian"_s, true},
        {u"晴天"_s, u"qt"_s, true},
        {u"晴天"_s, u"晴"_s, true},        // the characters themselves
        {u"晴天"_s, u"qingtain"_s, false}, // a typo finds nothing
        {u"晴天"_s, u"zjl"_s, false},
        {u"七里香 - 周杰伦"_s, u"qlx"_s, true}, // a title with its artist
        {u"七里香 - 周杰伦"_s, u"xiangzhou"_s, true},
        {u"Café Müller"_s, u"café"_s, true}, // other text reads as itself
        {u"Café Müller"_s, u"MÜLLER"_s, true},
        {u"Café Müller"_s, u"cm"_s, false}, // no initials of Latin words
        {u"Yesterday"_s, u"yest"_s, true},
        {u"Yesterday"_s, u""_s, true}, // an empty filter shows every row
        {u""_s, u"a"_s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchesTyped(TypedFormsOf(c.text), c.typed), c.found)
            << c.text.toStdString() << " / " << c.typed.toStdString();
}
