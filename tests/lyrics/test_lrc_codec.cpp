// SPDX-License-Identifier: GPL-3.0-or-later
// The LRC codec: time tags, lines, offsets, encodings, stamps.
#include "lyrics/LrcCodec.h"
#include "lyrics/LrcEditing.h"

#include <gtest/gtest.h>

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {
// Checks the codec in both directions: file text or bytes become timed lines in milliseconds, and
// a playing time or editor text becomes something that can be read back. Lines and L keep the
// tables short, one by parsing text and dropping the rest of the result, the other by building an
// expected line. Most tests loop over a table and print the case on failure. What LrcStamp and
// EncodeLrcText write is fed to the reading functions again, so the two sides must change
// together.
QList<LrcLine> Lines(const char *utf8) { return ParseLrc(QString::fromUtf8(utf8)).lines; }
LrcLine L(qint64 ms, const char *text) { return {ms, QString::fromUtf8(text)}; }
} // namespace

TEST(LrcCodec, TagTimes) {
    struct Case {
        const char *inside;
        qint64 ms; // -1: no time
    };
    // The digits after the seconds are a decimal fraction, so .5 is 500 ms and .45 is 450 ms, and
    // a colon may stand for the point. 01:9.23 gives 60000 + 9000 + 230 = 69230. Seconds may have
    // one or two digits and the fraction one to three; a separator with nothing after it spoils
    // the tag.
    const Case cases[] = {
        {"01:23", 83000},       {"01:23.45", 83450}, {"01:23.456", 83456},
        {"01:23:45", 83450},    {"01:9.23", 69230},  {"1:02.5", 62500},
        {"100:00.00", 6000000}, {"00:00.00", 0},     {"ti:Title", -1},
        {"offset:500", -1},     {"01:23.4567", -1},  {"01:", -1},
        {":23.00", -1},         {"01:234", -1},      {"01:23.", -1},
        {"01:23.45x", -1},      {"a1:23", -1},       {"", -1},
    };
    for (const Case &c : cases) {
        const auto t = LrcTagTime(QString::fromUtf8(c.inside));
        EXPECT_EQ(t.value_or(-1), c.ms) << c.inside;
    }
}

TEST(LrcCodec, LinesAreSortedWithEqualTimesInFileOrder) {
    struct Case {
        const char *name;
        const char *file;
        QList<LrcLine> lines;
    };
    // Equal times must keep their file order, or a translation could come before its original. The
    // offset is subtracted from the times wherever its tag stands: 2000 - 500 = 1500 with the tag
    // first, 2000 + 250 = 2250 with it last.
    const Case cases[] = {
        {"several tags on one line",
         "[00:05.00][00:35.50]La\r\n[00:20.00]Di\r\n",
         {L(5000, "La"), L(20000, "Di"), L(35500, "La")}},
        {"tags without a time make no line",
         "[ti:Song]\r\n[ar:Singer]\r\n[al:A]\r\n[by:me]\r\n[00:01.00]x",
         {L(1000, "x")}},
        {"a line without a tag adds nothing", "just text\r\n[00:02.00]y", {L(2000, "y")}},
        {"a time with no text is an empty line", "[00:07.00]\r\n", {L(7000, "")}},
        {"a [ without ] is no tag", "[00:12.00 lost\r\n[00:03.00]a [b", {L(3000, "a [b")}},
        {"brackets inside the lyric stay", "[00:04.00]Hey [Chorus] ho", {L(4000, "Hey [Chorus] ho")}},
        {"blanks around tags and text", "  [00:01.00] [00:02.00]  two  ", {L(1000, "two"), L(2000, "two")}},
        {"an original and its translation",
         "[00:10.00]月亮\n[00:10.00]The moon\n[00:05.00]前",
         {L(5000, "前"), L(10000, "月亮"), L(10000, "The moon")}},
        {"CR alone ends a line", "[00:01.00]a\r[00:02.00]b", {L(1000, "a"), L(2000, "b")}},
        {"LF alone ends a line", "[00:01.00]a\n[00:02.00]b\n", {L(1000, "a"), L(2000, "b")}},
        {"a positive offset shows lines earlier", "[offset:+500]\n[00:02.00]b", {L(1500, "b")}},
        {"a negative offset shows them later", "[00:02.00]b\n[offset:-250]", {L(2250, "b")}},
        {"a broken offset is no offset", "[offset:soon]\n[00:02.00]b", {L(2000, "b")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Lines(c.file), c.lines) << c.name;
}

TEST(LrcCodec, InfoTagsAndOffsetAreKept) {
    // Tag names are lowered and values trimmed. The offset tag counts among the three kept tags as
    // well as filling offsetMs.
    const LrcLyrics lrc = ParseLrc(u"[ti: 月亮代表我的心 ]\n[AR:邓丽君]\n[offset:-120]\n");
    EXPECT_EQ(lrc.offsetMs, -120);
    ASSERT_EQ(lrc.tags.size(), 3);
    EXPECT_EQ(lrc.tags[0], (QPair<QString, QString>(u"ti"_qs, u"月亮代表我的心"_qs)));
    EXPECT_EQ(lrc.tags[1].first, u"ar"_qs);
}

TEST(LrcCodec, FilesInUtf8TheCodePageAndUtf16) {
    const QString text = u"[00:01.00]月亮代表我的心"_qs;
    const CodePage gbk;
    // utf16() gives 16-bit units in the machine's own byte order, hence two bytes for each unit of
    // size(); the mark FF FE announces little-endian text.
    const QByteArray utf16le =
        QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"GBK", gbk.encode(text)},
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 with a byte-order mark", utf16le},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodeLrc(c.bytes, gbk).lines, QList<LrcLine>{L(1000, "月亮代表我的心")}) << c.name;
}

TEST(LrcCodec, StampsTheTruePlayingTime) {
    struct Case {
        double seconds;
        const char *stamp;
    };
    // Times are rounded to the nearest hundredth before they are split, so 59.996 carries into the
    // minutes as 01:00.00 instead of showing 60 seconds. Negative times are held at zero, and
    // minutes run on past an hour: 3725.5 is 62 * 60 + 5.5.
    const Case cases[] = {
        {83.456, "[01:23.46]"}, {59.7, "[00:59.70]"}, {12.6, "[00:12.60]"},   {59.996, "[01:00.00]"},
        {0, "[00:00.00]"},      {-3, "[00:00.00]"},   {3725.5, "[62:05.50]"}, {0.004, "[00:00.00]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LrcStamp(c.seconds), QString::fromLatin1(c.stamp)) << c.seconds;
    // What is stamped is read back as the same time.
    EXPECT_EQ(LrcTagTime(LrcStamp(83.456).mid(1, 8)).value_or(-1), 83460);
}

TEST(LrcCodec, EditorTextIsSavedWithCrLfAndReadBack) {
    const CodePage gbk;
    const QString text = u"[00:01.00]月亮\n[00:02.00]代表"_qs;
    const QByteArray bytes = EncodeLrcText(text, gbk);
    // The last line gets an ending too, though the text had none, which is why the editor text
    // comes back with one more line feed.
    EXPECT_EQ(bytes, gbk.encode(u"[00:01.00]月亮\r\n[00:02.00]代表\r\n"));
    EXPECT_EQ(LrcEditorText(bytes, gbk), text + u'\n');
    EXPECT_EQ(DecodeLrc(bytes, gbk).lines, (QList<LrcLine>{L(1000, "月亮"), L(2000, "代表")}));
    // A code page that cannot hold the text: UTF-8 with its mark, nothing lost.
    const CodePage latin(QByteArray("ISO-8859-1"));
    const QByteArray utf8 = EncodeLrcText(text, latin);
    EXPECT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(LrcEditorText(utf8, latin), text + u'\n');
}

TEST(LrcEditing, StampReplacesTheSelectionAndMovesToTheNextLine) {
    const QString stamp = u"[01:23.46]"_qs;
    struct Case {
        const char *name;
        const char *text;
        int selStart, selEnd;
        const char *result;
        int caret;
    };
    // The caret lands at the start of the line after the stamped one: in the first row 4 + 10 for
    // the stamp + 3 for "two" + 1 for the line feed = 18. Where no next line exists it goes to 1.
    const Case cases[] = {
        {"caret at a line start", "one\ntwo\nthree", 4, 4, "one\n[01:23.46]two\nthree", 18},
        {"selection replaced", "[00:00.00]one\ntwo", 0, 10, "[01:23.46]one\ntwo", 14},
        {"selection given backwards", "[00:00.00]one\ntwo", 10, 0, "[01:23.46]one\ntwo", 14},
        {"last line goes to position 1", "one\ntwo", 4, 4, "one\n[01:23.46]two", 1},
        {"empty text", "", 0, 0, "[01:23.46]", 1},
        {"caret past the end is held to it", "ab", 9, 9, "ab[01:23.46]", 1},
    };
    for (const Case &c : cases) {
        const StampedText out = StampLine(QString::fromUtf8(c.text), c.selStart, c.selEnd, stamp);
        EXPECT_EQ(out.text, QString::fromUtf8(c.result)) << c.name;
        EXPECT_EQ(out.caret, c.caret) << c.name;
    }
}

TEST(LrcEditing, OnlyMoreThanTenCharactersAreSaved) {
    // Blanks around the text are not counted: ten digits inside them are too few, eleven are
    // enough.
    EXPECT_FALSE(WorthSaving(u"  0123456789  "_qs));
    EXPECT_TRUE(WorthSaving(u"01234567890"_qs));
    EXPECT_FALSE(WorthSaving(QString()));
}

// What a file may hold is unbounded; what it costs the window is not.
TEST(LrcCodec, CapsBoundWhatAFileMayCost) {
    const QString longText = QString(1000000, u'A');
    QString manyLines, oneTime, manyTags, infoTags;
    // Every line has its own minute, so the cap on lines sharing a time stays out of this case.
    for (int i = 0; i < kMaxLrcLines + 5; ++i)
        manyLines += QStringLiteral("[%1:00.00]l\n").arg(i);
    for (int i = 0; i < 340000; ++i)
        oneTime += u"[00:01.00]x\n"_s;
    manyTags = QString(u"[00:01.00]"_s).repeated(400000) + u"la"_s;
    for (int i = 0; i < 150; ++i)
        infoTags += u"[ti:x]\n"_s;
    struct Case {
        const char *name;
        QString file;
        qsizetype lines, droppedLines, droppedTags, cutTexts;
    };
    // Entries not kept are counted, whichever cap stops them: 400,000 tags on one line would make
    // as many entries at one second, and those past kMaxLrcLinesPerTime are reported as dropped.
    // Of 150 info tags 50 are dropped, so 100 remain.
    const Case cases[] = {
        {"one line of a million letters", u"[00:01.00]"_s + longText, 1, 0, 0, 1},
        {"more lines than are kept", manyLines, kMaxLrcLines, 5, 0, 0},
        {"340,000 lines on one time", oneTime, kMaxLrcLinesPerTime,
         kMaxLrcLines - kMaxLrcLinesPerTime + 330000, 0, 0},
        {"400,000 time tags on one line", manyTags, kMaxLrcLinesPerTime, 400000 - kMaxLrcLinesPerTime, 0, 0},
        {"tags without a time", infoTags, 0, 0, 50, 0},
        {"a file within the caps", u"[00:01.00]a\n[00:01.00]b\n[00:02.00]"_s + QString(200, u'c'), 3, 0, 0,
         0},
    };
    for (const Case &c : cases) {
        const LrcLyrics lrc = ParseLrc(c.file);
        EXPECT_EQ(lrc.lines.size(), c.lines) << c.name;
        EXPECT_EQ(lrc.droppedLines, c.droppedLines) << c.name;
        EXPECT_EQ(lrc.droppedTags, c.droppedTags) << c.name;
        EXPECT_EQ(lrc.cutTexts, c.cutTexts) << c.name;
        EXPECT_LE(lrc.tags.size(), kMaxLrcInfoTags) << c.name;
        for (const LrcLine &line : lrc.lines)
            ASSERT_LE(line.text.size(), kMaxLrcTextChars) << c.name;
    }
    const QString cut = ParseLrc(u"[00:01.00]"_s + longText).lines.value(0).text;
    // The ellipsis takes the last of the kMaxLrcTextChars places, so the kept text is one shorter
    // than the cap.
    EXPECT_EQ(cut, QString(kMaxLrcTextChars - 1, u'A') + u'\u2026') << "the cut is marked";
    // A cut never splits a character outside the BMP.
    const QString wide = QString(kMaxLrcTextChars - 2, u'A') + QString::fromUcs4(U"\U0001F3B5").repeated(5);
    const QString cutWide = ParseLrc(u"[00:01.00]"_s + wide).lines.value(0).text;
    EXPECT_FALSE(cutWide.at(cutWide.size() - 2).isHighSurrogate()) << "no lone half";
}
