// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CodePage.h"

#include <gtest/gtest.h>

using vireon::CodePage;

// With no argument the code page is GB18030, which holds GBK's two-byte characters under the same
// bytes, so D2 BB and CA B1 must come back unchanged from encode.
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
    // As UTF-8 the same bytes are well formed too: D2 BB is U+04BB and CA B1 is U+02B1. Only the
    // missing mark tells decodeMarked to use the code page.
    const QByteArray gbk("\xd2\xbb\xca\xb1", 4);
    // Valid UTF-8 by accident ("一时" in GBK is also UTF-8 for "һʱ"): no sniffing.
    EXPECT_EQ(cp.decodeMarked(gbk), QString::fromUtf8("一时"));
    // With EF BB BF in front the rest is read as UTF-8, and the mark itself must not show up in
    // the text.
    EXPECT_EQ(cp.decodeMarked(QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("一时").toUtf8()),
              QString::fromUtf8("一时"));
}

TEST(CodePage, SniffedTextTakesStrictUtf8) {
    const CodePage cp;
    const QString text = QString::fromUtf8("[00:01.00]月亮代表我的心");
    EXPECT_EQ(cp.decodeSniffed(text.toUtf8()), text);
    // The GB18030 bytes of 月 are D4 C2. C2 cannot continue a UTF-8 sequence, so the strict check
    // fails and the code page is used instead.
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
    // An unknown name leaves a usable object: isValid() is false, yet ASCII still decodes as
    // itself.
    EXPECT_EQ(cp.decode("abc"), QStringLiteral("abc"));
}

// A list written under an unknown name must read back under it: one
// fallback for both ways, and a note naming both values.
TEST(CodePage, UnknownNameUsesGb18030BothWaysAndSaysSo) {
    const struct {
        QByteArray asked;
        // An empty note marks a name the codecs know; the loop derives the expected isValid() from
        // it.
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
            // name() gives the code page really used, not the one asked for, so a caller who
            // stores it stores a name that can be read back.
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
    // GB18030 takes 𠀀 through its four-byte forms; GBK stops at two bytes and has no place for an
    // emoji.
    EXPECT_FALSE(CodePage("GBK").canEncode(QString::fromUtf8("😀")));
    EXPECT_FALSE(CodePage("ISO-8859-1").canEncode(chinese));
    EXPECT_TRUE(CodePage("ISO-8859-1").canEncode(QString::fromUtf8("Café")));
}

// The legacy code page follows the locale as the old system's ANSI code page
// followed the user's language and region; the C locale keeps GB18030.
TEST(LocaleCodePage, AsTheOldSystemChoseItsAnsiCodePage) {
    const struct {
        // The part after @ can decide: sr_RS gives windows-1251 but sr_RS@latin windows-1250,
        // while de_DE@euro stays with windows-1252.
        const char *locale, *codePage;
    } cases[] = {
        {"zh_CN.UTF-8", "GB18030"},
        {"zh_SG", "GB18030"},
        {"zh", "GB18030"},
        {"zh_TW.UTF-8", "Big5"},
        {"zh_HK.UTF-8", "Big5"},
        {"zh_MO", "Big5"},
        {"ja_JP.UTF-8", "Shift_JIS"},
        {"ko_KR.UTF-8", "EUC-KR"},
        {"ru_RU.UTF-8", "windows-1251"},
        {"uk_UA", "windows-1251"},
        {"be_BY.UTF-8", "windows-1251"},
        {"bg_BG", "windows-1251"},
        {"sr_RS", "windows-1251"},
        {"sr_RS@latin", "windows-1250"},
        {"mk_MK.UTF-8", "windows-1251"},
        {"en_US.UTF-8", "windows-1252"},
        {"de_DE@euro", "windows-1252"},
        {"fr_FR", "windows-1252"},
        {"pt_BR.UTF-8", "windows-1252"},
        {"pl_PL.UTF-8", "windows-1250"},
        {"cs_CZ", "windows-1250"},
        {"el_GR.UTF-8", "windows-1253"},
        {"tr_TR.UTF-8", "windows-1254"},
        {"he_IL", "windows-1255"},
        {"ar_EG.UTF-8", "windows-1256"},
        {"lt_LT", "windows-1257"},
        {"vi_VN", "windows-1258"},
        {"th_TH.UTF-8", "windows-874"},
        {"eo", "windows-1252"},
        {"C", "GB18030"},
        {"C.UTF-8", "GB18030"},
        {"POSIX", "GB18030"},
        {"", "GB18030"},
    };
    for (const auto &c : cases) {
        const QByteArray name = vireon::LocaleCodePageName(QString::fromUtf8(c.locale));
        EXPECT_EQ(name, c.codePage) << c.locale;
        // An unknown name would quietly turn into GB18030, so a misspelt table entry shows only
        // through isValid().
        EXPECT_TRUE(vireon::CodePage(name).isValid()) << name.constData() << ": a name the codecs know";
    }
}

TEST(LocaleCodePage, TheCharacterLocaleIsTakenAsTheCLibraryTakesIt) {
    // The environment is shared by the whole test process, so the values are kept before the loop
    // overwrites them and put back after it.
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_CTYPE"), qgetenv("LANG")};
    const struct {
        // The first non-empty value wins, in the order LC_ALL, LC_CTYPE, LANG; an empty one is
        // passed over as if unset.
        const char *all, *ctype, *lang, *taken;
    } cases[] = {
        {"", "", "ru_RU.UTF-8", "ru_RU.UTF-8"},
        {"", "ja_JP.UTF-8", "ru_RU.UTF-8", "ja_JP.UTF-8"},
        {"zh_TW.UTF-8", "ja_JP.UTF-8", "ru_RU.UTF-8", "zh_TW.UTF-8"},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        qputenv("LC_ALL", c.all);
        qputenv("LC_CTYPE", c.ctype);
        qputenv("LANG", c.lang);
        EXPECT_EQ(vireon::CharacterLocaleName(), QString::fromUtf8(c.taken));
    }
    qputenv("LC_ALL", saved[0]);
    qputenv("LC_CTYPE", saved[1]);
    qputenv("LANG", saved[2]);
}

// GB18030 goes through the C library's converter, every other code page
// through Qt's: both give broken bytes, cut-off characters and characters
// the code page lacks alike.
TEST(CodePage, BrokenBytesAndMissingCharactersAsEveryConverterGivesThem) {
    const struct {
        const char *page;
        // Literals are split after an escape when the next letter is a hex digit, or "\x80b" would
        // be read as one escape.
        QByteArray bytes;
        // A bad byte becomes one U+FFFD and reading resumes right after it: in 82 36 7A only 82 is
        // replaced, leaving "6z". A character cut off at the end is dropped without a replacement.
        const char *decoded;        // utf-8
        const char *decodedChecked; // utf-8
        // False when anything was replaced or dropped, so "ab" from 61 62 D2 is not clean although
        // the text looks whole.
        bool clean;
    } cases[] = {
        {"GB18030", "\xd2\xbb\x95\x32\x82\x36", "一𠀀", "一𠀀", true},
        {"GB18030",
         "a\x80"
         "b\xff",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD",
         false},
        {"GB18030", "a\x81 b", "a\xEF\xBF\xBD b", "a\xEF\xBF\xBD b", false},
        {"GB18030", "ab\xd2", "ab", "ab", false},
        {"GB18030", "ab\x95\x32\x82", "ab", "ab", false},
        {"GB18030", "ab\x82\x36z",
         "ab\xEF\xBF\xBD"
         "6z",
         "ab\xEF\xBF\xBD"
         "6z",
         false},
        {"GBK", "ab\xd2", "ab", "ab", false},
        {"GBK",
         "a\x80"
         "b",
         "a\xE2\x82\xAC"
         "b",
         "a\xE2\x82\xAC"
         "b",
         true},
        {"windows-1252", "caf\xe9", "café", "café", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.bytes.toHex().toStdString());
        const CodePage cp(c.page);
        // Stops here on an unknown page, since the rows below would otherwise test the GB18030
        // fallback under another name.
        ASSERT_TRUE(cp.isValid());
        EXPECT_EQ(cp.decode(c.bytes), QString::fromUtf8(c.decoded));
        // Starts as the opposite of the expected value, so a decodeChecked that never writes the
        // flag fails.
        bool clean = !c.clean;
        EXPECT_EQ(cp.decodeChecked(c.bytes, &clean), QString::fromUtf8(c.decodedChecked));
        EXPECT_EQ(clean, c.clean);
    }
    bool lossless = true;
    // A lone surrogate is no character in any code page; encode puts the byte 1A in its place and
    // reports the loss.
    EXPECT_EQ(CodePage().encode(QString(QChar(0xD800)) + QStringLiteral("a"), &lossless), "\x1a"
                                                                                          "a");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(CodePage("windows-1252").encode(QString::fromUtf8("a一"), &lossless), "a\x1a");
    EXPECT_FALSE(lossless);
    // A whole text, well past any buffer a converter keeps.
    const QString long_ = QString::fromUtf8("月亮代表我的心𠀀 ").repeated(5000);
    // Each repeat takes 19 bytes (seven characters of two, one of four, a space), 95,000 in all.
    // The flag is still false from the encode before, so success has to set it to true.
    EXPECT_EQ(CodePage().decode(CodePage().encode(long_, &lossless)), long_);
    EXPECT_TRUE(lossless);
}
