/*
 * Exercises the converter both ways: decode() turns bytes into text, encode() turns text into
 * bytes, and a default-built object stands for GB18030. Two further readers choose the encoding
 * from the bytes: decodeMarked() switches to UTF-8 only on a byte order mark, while
 * decodeSniffed() does so whenever the bytes are strictly valid UTF-8. A name that is not
 * recognised leaves a working object with GB18030 behind it and a note saying so.
 */
#include "core/CodePage.h"

#include <gtest/gtest.h>

using vireon::CodePage;

TEST(CodePage, Gb18030ReadsGbkAndRoundTrips) {
    const CodePage cp;
    const QByteArray gbk("\xd2\xbb\xca\xb1", 4); // "一时" in GBK
    EXPECT_EQ(cp.decode(gbk), QString::fromUtf8("一时"));
    EXPECT_EQ(cp.encode(QString::fromUtf8("一时")), gbk);
    // Characters outside GBK survive a round trip through GB18030.
    const QString rare = QString::fromUtf8("𠀀é♪");
    EXPECT_EQ(cp.decode(cp.encode(rare)), rare);
}

TEST(CodePage, MarkedTextNeedsTheByteOrderMark) {
    const CodePage cp;
    const QByteArray gbk("\xd2\xbb\xca\xb1", 4);
    // Valid UTF-8 by accident ("一时" in GBK is also UTF-8 for "һʱ"): no sniffing.
    EXPECT_EQ(cp.decodeMarked(gbk), QString::fromUtf8("一时"));
    // The expected text has no U+FEFF in front, so the three mark bytes must be consumed and not
    // decoded along with the rest.
    EXPECT_EQ(cp.decodeMarked(QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("一时").toUtf8()),
              QString::fromUtf8("一时"));
}

TEST(CodePage, SniffedTextTakesStrictUtf8) {
    const CodePage cp;
    const QString text = QString::fromUtf8("[00:01.00]月亮代表我的心");
    EXPECT_EQ(cp.decodeSniffed(text.toUtf8()), text);
    // The GB18030 bytes of this text are not strict UTF-8, which sends the same call to the code
    // page instead.
    EXPECT_EQ(cp.decodeSniffed(cp.encode(text)), text);
    // In order: an overlong form of U+0000, the surrogate U+D800, U+110000 just past the last code
    // point, and a three-byte character cut after two bytes.
    for (const char *bad : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8"})
        EXPECT_FALSE(vireon::IsStrictUtf8(QByteArray(bad))) << bad;
    EXPECT_TRUE(vireon::IsStrictUtf8(QByteArray("\xF0\x9F\x8E\xB5 ok")));
}

TEST(CodePage, UnknownNameFallsBackWithoutCrashing) {
    const CodePage cp("no-such-codepage");
    EXPECT_FALSE(cp.isValid());
    EXPECT_EQ(cp.decode("abc"), QStringLiteral("abc"));
}

// A list written under an unknown name must read back under it: one
// fallback for both ways, and a note naming both values.
TEST(CodePage, UnknownNameUsesGb18030BothWaysAndSaysSo) {
    // An empty note marks a name that must be accepted. The name is taken whole, so text after a
    // semicolon makes it unknown even though it starts with GB18030.
    const struct {
        QByteArray asked;
        const char *note;
    } cases[] = {
        {"no-such-codepage", "unknown code page \"no-such-codepage\"; using GB18030"},
        {"GB18030              ; legacy text",
         "unknown code page \"GB18030              ; legacy text\"; using GB18030"},
        {"", "unknown code page \"\"; using GB18030"},
        {"GBK", ""},
        {"ISO-8859-1", ""},
    };
    const QString text = QString::fromUtf8("夜来香 é");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked.constData());
        const CodePage cp(c.asked);
        EXPECT_EQ(cp.fallbackNote(), QString::fromUtf8(c.note));
        EXPECT_EQ(cp.isValid(), QByteArray(c.note).isEmpty());
        if (!cp.isValid()) {
            EXPECT_EQ(cp.name(), "GB18030");
            EXPECT_EQ(cp.encode(text), CodePage().encode(text));
            EXPECT_EQ(cp.decode(cp.encode(text)), text);
        }
    }
}

TEST(CodePage, TellsWhetherItHoldsAText) {
    const QString chinese = QString::fromUtf8("媒体 目录");
    EXPECT_TRUE(CodePage().canEncode(chinese));
    EXPECT_TRUE(CodePage().canEncode(QString::fromUtf8("𠀀♪")));
    EXPECT_TRUE(CodePage("GBK").canEncode(chinese));
    // GB18030 can hold this character in four bytes, but GBK stops at two.
    EXPECT_FALSE(CodePage("GBK").canEncode(QString::fromUtf8("😀")));
    EXPECT_FALSE(CodePage("ISO-8859-1").canEncode(chinese));
    EXPECT_TRUE(CodePage("ISO-8859-1").canEncode(QString::fromUtf8("Café")));
}
