// SPDX-License-Identifier: GPL-3.0-or-later
// The text rules the tag readers share, on the cases their fast paths must
// treat as the plain rule does.
#include "mediainfo/TagText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vireon;

// Feeds tables of inputs and expected results to the text helpers that tag reading relies on. The
// tables lean on edge cases: NULs inside a string, a minus zero, digits split by a space. The last
// test instead passes one buffer through several calls, to see whether reusing it disturbs a copy.
TEST(TagText, CleanTextRemovesEveryNulThenTrimsSpaces) {
    const std::pair<QString, QString> cases[] = {
        {u"Song"_s, u"Song"_s},         {u"  Song "_s, u"Song"_s},
        {u"Song\0"_s, u"Song"_s}, // an ASF string's own terminator
        {u"\0 So\0ng \0"_s, u"Song"_s}, {u"a \0 b"_s, u"a  b"_s},
        {u"a\0 \0b"_s, u"a b"_s},       {u" \0 \0"_s, QString()},
        {u"\tSong\t"_s, u"\tSong\t"_s}, // only spaces
        {QString(), QString()},
    };
    for (const auto &[text, clean] : cases)
        EXPECT_EQ(CleanText(text), clean) << QString(text).replace(QChar(0), u"\\0"_s).toStdString();
}

TEST(TagText, NumbersInTheirShortestForm) {
    const std::pair<double, const char *> cases[] = {
        {64, "64"},
        {44.1, "44.1"},
        {2005, "2005"},
        {-5, "-5"},
        {0.5, "0.5"},
        {-0.0, "0"},
        {1e14, "100000000000000"},
        {123456789012345, "123456789012345"},
        {1e20, "100000000000000000000"},
        {22.05, "22.05"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(NumberText(value), QLatin1StringView(text)) << value;
    // Spaces between digits are skipped, so "1 024 kbps" gives 1024, and a second point ends the
    // number, so "1.2.3" gives 1.2. Text without digits gives 0.
    const std::pair<QString, double> leading[] = {
        {u"1 024 kbps"_s, 1024}, {u" -2.5x"_s, -2.5}, {u"+.5"_s, 0.5}, {u"1.2.3"_s, 1.2},
        {u"kbps"_s, 0},          {u"-"_s, 0},         {QString(), 0},  {QString(200, u'9'), 1e200},
    };
    for (const auto &[text, value] : leading)
        EXPECT_DOUBLE_EQ(LeadingNumber(text), value) << text.toStdString();
}

TEST(TagText, Utf16TextReusesOnlyAStringOfItsOwn) {
    // Lengths are given since the bytes hold NULs; as plain C strings the first would end after
    // "L" and the second would be empty.
    const QByteArray longer("L\0o\0n\0g\0e\0r\0", 12), shorter("\0H\0i", 4);
    QString buffer = Utf16Text(longer, false);
    EXPECT_EQ(buffer, u"Longer"_s);
    const QString shared = buffer;
    buffer = Utf16Text(shorter, true, std::move(buffer)); // shared: not written over
    EXPECT_EQ(buffer, u"Hi"_s);
    EXPECT_EQ(shared, u"Longer"_s);
    buffer = Utf16Text(longer.first(5), false, std::move(buffer)); // odd last byte dropped
    EXPECT_EQ(buffer, u"Lo"_s);
}
