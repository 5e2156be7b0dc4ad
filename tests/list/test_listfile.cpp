// SPDX-License-Identifier: GPL-3.0-or-later
// The list file: what this program writes, what it reads back, and what it
// makes of files no writer of the format produces.
#include "list/ListFile.h"
#include "list/PathNames.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace vireon {

// Checks the list file in both directions: EncodeListFile turns rows into lines of four quoted
// fields, and DecodeListFile gives back the rows with a flag, whole, that is false when the input
// was damaged, cut or not in the expected form. Most tests compare both results, since rows can be
// read from a file that is not whole. The cleaning functions bring rows from elsewhere into a form
// the file can hold. PrintTo makes failed comparisons readable; GoogleTest finds it by
// argument-dependent lookup, so it must stay in the namespace of ListRow.
void PrintTo(const ListRow &r, std::ostream *os) {
    *os << '{' << r.title.toStdString() << " | " << r.artist.toStdString() << " | " << r.time.toStdString()
        << " | " << r.path.toStdString() << '}';
}

namespace {

const CodePage Gb18030;

TEST(ListFile, RowsSurviveAWriteAndARead) {
    // Each row holds something that could upset the format: commas inside a field, empty fields,
    // quotes within a path or at its very end, and a character that takes two UTF-16 units. The
    // quotes are only in paths because cleaning removes them from the other fields.
    const QList<ListRow> rows = {
        {QStringLiteral("Hello, World"), QStringLiteral("A, B and C"), QStringLiteral("03:15"),
         QStringLiteral("/music/Hello, World.mp3")},
        {QStringLiteral("七里香"), QStringLiteral("周杰伦"), QStringLiteral("04:59"),
         QStringLiteral("/音乐/周杰伦/七里香.mp3")},
        {QStringLiteral("一时"), QString(), QString(), QString()},
        {QString(), QString(), QString(), QString()},
        {QStringLiteral("song.mp3"), QString(), QStringLiteral("00:00"),
         QStringLiteral("http://music.example.com/a/song.mp3")},
        {QStringLiteral("quoted"), QString(), QStringLiteral("00:00"), QStringLiteral("/music/a\"b.mp3")},
        {QStringLiteral("quotes"), QString(), QStringLiteral("00:00"), QStringLiteral("/music/\"x\" y.mp3")},
        {QStringLiteral("ends in a quote"), QString(), QStringLiteral("00:00"), QStringLiteral("/music/x\"")},
        {QStringLiteral("𠀀 beyond the BMP"), QStringLiteral("é"), QStringLiteral("1:02:03"),
         QStringLiteral("/m/𠀀.ogg")},
    };
    for (const CodePage &page : {Gb18030, CodePage("UTF-8")}) {
        SCOPED_TRACE(page.name().toStdString());
        const ListFileContent back = DecodeListFile(EncodeListFile(rows, page), page);
        EXPECT_EQ(back.rows, rows);
        EXPECT_TRUE(back.whole);
    }
    // No rows means no bytes at all, neither a mark nor a line end. Such an empty file reads back
    // as whole.
    EXPECT_TRUE(EncodeListFile({}, Gb18030).isEmpty());
}

TEST(ListFile, WritesQuotedFieldsCommasAndCrLfInTheCodePage) {
    const QList<ListRow> rows = {
        {QStringLiteral("七里香"), QStringLiteral("a,b"), QStringLiteral("04:59"),
         QStringLiteral("/m/x.mp3")},
        {QStringLiteral("u"), QString(), QStringLiteral("00:00"), QStringLiteral("http://h/u")},
    };
    // 七里香 is C6DF C0EF CFE3. Empty fields are quoted too, the comma in "a,b" needs no escape
    // inside its quotes, and the last row also ends in CR LF.
    EXPECT_EQ(EncodeListFile(rows, Gb18030), QByteArray("\"\xC6\xDF\xC0\xEF\xCF\xE3\",\"a,b\",\"04:59\","
                                                        "\"/m/x.mp3\"\r\n"
                                                        "\"u\",\"\",\"00:00\",\"http://h/u\"\r\n"));
}

TEST(ListFile, ALineBreakInAFieldIsWrittenAsASpace) {
    const QByteArray bytes = EncodeListFile(
        {{QStringLiteral("a\r\nb"), QStringLiteral("c\nd"), QStringLiteral("e\rf"), QStringLiteral("/g\nh")}},
        Gb18030);
    // CR and LF are replaced one by one, so the pair in the title leaves two spaces. A break that
    // stayed would split the row into two lines.
    EXPECT_EQ(bytes, QByteArray("\"a  b\",\"c d\",\"e f\",\"/g h\"\r\n"));
}

TEST(ListFile, ReadsGbkWrittenByAnotherProgram) {
    // "七里香","周杰伦","04:59","D:\音乐\七里香.mp3" in code page 936.
    const QByteArray bytes("\"\xC6\xDF\xC0\xEF\xCF\xE3\",\"\xD6\xDC\xBD\xDC\xC2\xD7\",\"04:59\","
                           "\"D:\\\xD2\xF4\xC0\xD6\\\xC6\xDF\xC0\xEF\xCF\xE3.mp3\"\r\n"
                           // "一时": valid UTF-8 too, and still read in the code page
                           "\"\xD2\xBB\xCA\xB1\",\"\",\"00:00\",\"/m/1.mp3\"\r\n");
    // Unlike a playlist, a list file without a mark is not tested for UTF-8: the code page given
    // here decides. The Windows path stays as it is, backslashes and drive letter included.
    const ListFileContent content = DecodeListFile(bytes, Gb18030);
    const QList<ListRow> expected = {
        {QStringLiteral("七里香"), QStringLiteral("周杰伦"), QStringLiteral("04:59"),
         QStringLiteral("D:\\音乐\\七里香.mp3")},
        {QStringLiteral("一时"), QString(), QStringLiteral("00:00"), QStringLiteral("/m/1.mp3")},
    };
    EXPECT_EQ(content.rows, expected);
    EXPECT_TRUE(content.whole);
}

TEST(ListFile, AUtf8ByteOrderMarkMeansUtf8) {
    const ListFileContent content =
        DecodeListFile(QByteArray("\xEF\xBB\xBF\"七里香\",\"\",\"00:00\",\"/m/七.mp3\"\r\n"), Gb18030);
    // The mark overrides the GB18030 page passed in, and it must not end up at the front of the
    // first title or hide that field's opening quote.
    EXPECT_EQ(content.rows, (QList<ListRow>{{QStringLiteral("七里香"), QString(), QStringLiteral("00:00"),
                                             QStringLiteral("/m/七.mp3")}}));
    EXPECT_TRUE(content.whole);
}

// One input with what the reader should make of it, shared by two tables.
struct ReadCase {
    const char *name;
    QByteArray bytes;
    QList<ListRow> rows;
    // Also false when no text is lost but the form is wrong: a,b,00:00,/m/x.mp3 gives a full row
    // and still is not whole.
    bool whole;
};

// The texts are UTF-8 and end at the first NUL. An empty argument gives an empty QString, which
// compares equal to the null QString a row may hold.
ListRow R(const char *t, const char *a, const char *tm, const char *p) {
    return {QString::fromUtf8(t), QString::fromUtf8(a), QString::fromUtf8(tm), QString::fromUtf8(p)};
}

// A legacy code page that cannot hold a row would save "?" in its place:
// the file becomes UTF-8 with its mark, which the reader takes as such, and
// the note names the row and the code page. Rows it holds keep the page.
TEST(ListFile, ARowTheCodePageCannotHoldMakesTheFileUtf8WithItsMark) {
    const ListRow latin{QStringLiteral("Café"), QStringLiteral("Zoë"), QStringLiteral("03:00"),
                        QStringLiteral("/music/Café.mp3")};
    // The path holds real question marks. Looking for "?" in the encoded bytes would therefore
    // take this row for a lost one even in GB18030, which can hold it.
    const ListRow chinese{QStringLiteral("夜来香"), QString(), QStringLiteral("00:00"),
                          QStringLiteral("/音乐/媒体 目录/? ? #1%.mp3")};
    const CodePage latin1("ISO-8859-1");
    const struct {
        CodePage page;
        QList<ListRow> rows;
        bool utf8;
        // Rows are counted from 1. The note quotes the path, or the title when the path is empty,
        // as with the emoji row.
        const char *named; // in the note
    } cases[] = {
        {latin1, {latin, chinese}, true, "row 2, \"/音乐/媒体 目录/? ? #1%.mp3\""},
        {latin1, {latin}, false, ""},
        {CodePage("GBK"), {chinese, {QStringLiteral("😀"), {}, {}, {}}}, true, "row 2, \"😀\""},
        {Gb18030, {latin, chinese}, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page.name().toStdString() + " " + c.named);
        QString why;
        const QByteArray bytes = EncodeListFile(c.rows, c.page, &why);
        EXPECT_EQ(HasUtf8Bom(bytes), c.utf8);
        // Decoded with the legacy page on purpose: the mark has to win over it, or the rows that
        // forced the change to UTF-8 would come back garbled.
        EXPECT_EQ(DecodeListFile(bytes, c.page).rows, c.rows);
        if (c.utf8) {
            EXPECT_TRUE(why.contains(QString::fromLatin1(c.page.name()))) << why.toStdString();
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.named))) << why.toStdString();
        } else {
            EXPECT_EQ(why, QString());
            // Decoding and encoding again in the same page returns the same bytes, so the file
            // really was left in that page.
            EXPECT_EQ(bytes, c.page.encode(c.page.decode(bytes)));
        }
    }
}

TEST(ListFile, ReadsWhatNoWriterProducesWithoutLosingTheRest) {
    // A quote closes a field only when a comma, a line end or the end of the input follows. In
    // "say "hi" now", the quotes before h and after hi are followed by other characters and stay
    // text; the one after now meets a comma and closes. Missing fields are filled with empty ones
    // and a fifth is dropped. A blank line gives no row, but a line with only a comma gives an
    // empty one.
    const ReadCase cases[] = {
        {"empty file", "", {}, true},
        {"LF line ends, no line end at the end",
         "\"a\",\"b\",\"c\",\"d\"\n\"e\",\"f\",\"g\",\"h\"",
         {R("a", "b", "c", "d"), R("e", "f", "g", "h")},
         true},
        {"empty lines are skipped", "\r\n\r\n\"a\",\"b\",\"c\",\"d\"\r\n\r\n", {R("a", "b", "c", "d")}, true},
        {"a quote not before a comma or line end is text",
         "\"say \"hi\" now\",\"b\",\"c\",\"/x\"y\"\r\n",
         {R("say \"hi\" now", "b", "c", "/x\"y")},
         true},
        {"last record with fewer than four fields",
         "\"a\",\"b\",\"c\",\"d\"\r\n\"e\",\"f\"",
         {R("a", "b", "c", "d"), R("e", "f", "", "")},
         false},
        {"a short line in the middle does not shift the rest",
         "\"a\"\r\n\"e\",\"f\",\"g\",\"h\"\r\n",
         {R("a", "", "", ""), R("e", "f", "g", "h")},
         false},
        {"unbalanced quote ends at the line end",
         "\"a\",\"b\",\"c\",\"/p\r\n\"e\",\"f\",\"g\",\"h\"\r\n",
         {R("a", "b", "c", "/p"), R("e", "f", "g", "h")},
         false},
        {"unquoted fields", "a,b,00:00,/m/x.mp3\r\n", {R("a", "b", "00:00", "/m/x.mp3")}, false},
        {"more than four fields",
         "\"a\",\"b\",\"c\",\"d\",\"e\"\r\n\"f\",\"g\",\"h\",\"i\"\r\n",
         {R("a", "b", "c", "d"), R("f", "g", "h", "i")},
         false},
        {"bytes that are not GB18030",
         "\"\x81\x20\",\"b\",\"c\",\"d\"\r\n",
         {R("\xEF\xBF\xBD ", "b", "c", "d")},
         false},
        {"CR line ends",
         "\"a\",\"b\",\"c\",\"d\"\r\"e\",\"f\",\"g\",\"h\"\r",
         {R("a", "b", "c", "d"), R("e", "f", "g", "h")},
         true},
        {"LF, CRLF and CR lines mixed; quotes before each kind of end",
         "\"a\",\"b\",\"c\",\"d\"\n\"e\",\"f\",\"g\",\"h\"\r\n\"i\",\"j\",\"k\",\"l\"\r\"m\",\"n\",\"o\","
         "\"p\"",
         {R("a", "b", "c", "d"), R("e", "f", "g", "h"), R("i", "j", "k", "l"), R("m", "n", "o", "p")},
         true},
        {"a quote before a CR inside a field closes it",
         "\"a\"\r,\"b\",\"c\",\"d\"\r\n",
         {R("a", "", "", ""), R("", "b", "c", "d")},
         false},
        {"an unquoted field ends at a lone CR",
         "a,b\rc,d\r\n",
         {R("a", "b", "", ""), R("c", "d", "", "")},
         false},
        {"a lone quote", "\"", {R("", "", "", "")}, false},
        {"a lone comma line", ",\r\n", {R("", "", "", "")}, false},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        // In the case that is not GB18030, 81 would begin a longer character but 20 cannot
        // continue it. Only the 81 becomes U+FFFD; the space stays, and the quote after it still
        // closes the field.
        const ListFileContent content = DecodeListFile(c.bytes, Gb18030);
        EXPECT_EQ(content.rows, c.rows);
        EXPECT_EQ(content.whole, c.whole);
    }
}

TEST(ListFile, ATextIsCappedWhenReadAndOnlyUndecodableBytesAreDamage) {
    // One byte over the limit, counting the slash. Its first MaxPathBytes bytes are used below as
    // the longest path that is still accepted.
    const QByteArray longPath = "/" + QByteArray(MaxPathBytes, 'p');
    const QByteArray longTitle(MaxTextFieldChars + 10, 't');
    // 𝄞 (U+1D11E) is a pair of UTF-16 units: a cut never splits it.
    const QByteArray pairAtTheCut = QByteArray(MaxTextFieldChars - 1, 'x') + "\x94\x32\xBE\x34";
    // Text and path are treated differently at their limits: a long title is cut, but a long path
    // drops its row, as a cut path would name another file. The bytes 84 31 A4 37 are U+FFFD
    // itself in GB18030, so finding that character in the decoded text is no proof of damage. In
    // the last case the pair would take units MaxTextFieldChars and one more, so both go and the
    // title ends one short of the cap.
    const ReadCase cases[] = {
        {"U+FFFD in a title is text, in GB18030 and after the UTF-8 mark",
         "\"a\x84\x31\xA4\x37\",\"b\",\"c\",\"d\"\r\n",
         {R("a\xEF\xBF\xBD", "b", "c", "d")},
         true},
        {"U+FFFD after the UTF-8 mark",
         "\xEF\xBB\xBF\"\xEF\xBF\xBD\",\"b\",\"c\",\"d\"\r\n",
         {R("\xEF\xBF\xBD", "b", "c", "d")},
         true},
        {"a sequence cut off at the end is damage",
         "\"a\",\"b\",\"c\",\"d\x81",
         {R("a", "b", "c", "d")},
         false},
        {"NUL bytes are left out",
         QByteArray("\"a\0b\",\"\",\"00:00\",\"/m/\0x.mp3\"\r\n", 27),
         {R("ab", "", "00:00", "/m/x.mp3")},
         false},
        {"a path of 4,097 bytes leaves its row out",
         "\"a\",\"\",\"00:00\",\"" + longPath + "\"\r\n\"b\",\"\",\"00:00\",\"/m/b.mp3\"\r\n",
         {R("b", "", "00:00", "/m/b.mp3")},
         false},
        {"a path of 4,096 bytes is a row",
         "\"a\",\"\",\"00:00\",\"" + longPath.left(MaxPathBytes) + "\"\r\n",
         {R("a", "", "00:00", longPath.left(MaxPathBytes).constData())},
         true},
        {"a title past the cap is cut",
         "\"" + longTitle + "\",\"" + longTitle + "\",\"" + longTitle + "\",\"/m/x.mp3\"\r\n",
         {R(longTitle.left(MaxTextFieldChars).constData(), longTitle.left(MaxTextFieldChars).constData(),
            longTitle.left(MaxTextFieldChars).constData(), "/m/x.mp3")},
         false},
        {"a pair of surrogates at the cut goes whole",
         "\"" + pairAtTheCut + "\",\"\",\"\",\"/m/x.mp3\"\r\n",
         {R(QByteArray(MaxTextFieldChars - 1, 'x').constData(), "", "", "/m/x.mp3")},
         false},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ListFileContent content = DecodeListFile(c.bytes, Gb18030);
        EXPECT_EQ(content.rows, c.rows);
        EXPECT_EQ(content.whole, c.whole);
    }
    // What the window keeps of a row from elsewhere (a tag, a list) is cut alike.
    EXPECT_EQ(CleanListRow({QString::fromLatin1(longTitle), {}, {}, QStringLiteral("/m")}).title.size(),
              MaxTextFieldChars);
}

TEST(ListFile, StopsAtTheRowLimit) {
    const QByteArray line("\"a\",\"b\",\"c\",\"d\"\r\n");
    // The third line is beyond the limit of 2. The two rows before it are kept, and the flag tells
    // that something was left out.
    const ListFileContent content = DecodeListFile(line + line + line, Gb18030, 2);
    EXPECT_EQ(content.rows.size(), 2);
    EXPECT_FALSE(content.whole);
    // Reaching the limit exactly is no loss: two lines with room for two are whole.
    EXPECT_TRUE(DecodeListFile(line + line, Gb18030, 2).whole);
}

TEST(ListFile, BytesThatAreNotTextYieldRowsAndNoCrash) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(20261221);
    for (int round = 0; round < 20; ++round) {
        // Sizes run from 4096 to 4096 + 19 * 997 = 23039 bytes. The buffer starts uninitialized,
        // and the loop below fills it before it is read.
        QByteArray bytes(4096 + round * 997, Qt::Uninitialized);
        for (char &b : bytes)
            b = static_cast<char>(random.bounded(256));
        const ListFileContent content = DecodeListFile(bytes, Gb18030);
        EXPECT_FALSE(content.whole);
        // Whatever was read stays one line a row when it is written again.
        const QByteArray again = EncodeListFile(content.rows, Gb18030);
        // Rows taken from damaged input must be ones the format can hold: with a line break or a
        // stray closing quote left in a field, the second reading would differ from the first.
        EXPECT_EQ(DecodeListFile(again, Gb18030).rows, content.rows);
    }
}

TEST(ListFile, CleanRowKeepsTheLineFormat) {
    const ListRow row = CleanListRow({QStringLiteral("a \"b\"\r\nc"), QStringLiteral("\"d\"\n"),
                                      QStringLiteral("0\r0"), QStringLiteral("/m/\"e\"\n.mp3")});
    // Quotes go from the title and artist but stay in the path, where they are part of the file's
    // name. CR and LF each become a space, and nothing is trimmed: the artist keeps the space its
    // LF left at the end.
    EXPECT_EQ(row, R("a b  c", "d ", "0 0", "/m/\"e\" .mp3"));
    // Rows as the reader gives them hold no line end: the quotes alone agree.
    const ListFileContent read = DecodeListFile(
        QByteArray("\"say \"hi\" \",\"\"x\"\",\"c\",\"/p\"q\"\r\n\"a\",\"b\"\r\"\"\"\n"), Gb18030);
    // The lone CR ends the second row. The third line is three quotes: the first opens the field,
    // the second is text because a quote follows it, and the third closes it before the LF.
    ASSERT_EQ(read.rows.size(), 3);
    // CleanDecodedRow can stand in for CleanListRow only on rows that come from the reader, which
    // hold no line ends; a row from a tag or a playlist needs the full one.
    for (const ListRow &r : read.rows)
        EXPECT_EQ(CleanDecodedRow(r), CleanListRow(r));
    // The field ""x"" is read as "x" with its inner quotes, and cleaning then leaves x. The quote
    // inside the path stays.
    EXPECT_EQ(CleanDecodedRow(read.rows[0]), R("say hi ", "x", "c", "/p\"q"));
}

} // namespace
} // namespace vireon
