// SPDX-License-Identifier: GPL-3.0-or-later
// The ASF reader on byte-built headers: content description, extended
// descriptors and their precedence, the codec list, and broken structures.
#include "TagBytes.h"

#include "mediainfo/AsfInfo.h"

#include <gtest/gtest.h>

using namespace tagbytes;
using namespace Qt::StringLiterals;
using vireon::TrackInfo;

namespace {

// Builds ASF headers byte by byte, reads them with ReadAsfInfo and compares the result and the
// record with what a row expects. A test makes objects, wraps them with AsfFile and hands the rows
// to Check, which passes them on to CheckCases. Members a row does not name are expected at their
// defaults, and a fifth element, if given, is the record before the read. The order of objects
// inside AsfFile counts, since several rules depend on which one is met first. Broken files are
// made by patching the bytes of finished objects.
void Check(const std::vector<ReaderCase> &cases) {
    CheckCases(cases, [](QIODevice &device, TrackInfo &info) { return vireon::ReadAsfInfo(device, info); });
}

// Type 0 is a UTF-16 text. The value includes its terminator, so the texts expected below also
// show that the reader drops it.
Descriptor Str(const QString &name, const QString &value) { return {name, 0, Utf16Le(value) + Zeros(2)}; }

} // namespace

TEST(AsfInfo, GuidTexts) {
    // The text form prints the first three groups with their bytes reversed and the last two as
    // stored, so these rows catch a swapped group as well as a wrong row in the table of
    // AsfObject.
    const std::pair<AsfGuid, const char *> guids[] = {
        {AsfGuid::Header, "{75B22630-668E-11CF-A6D9-00AA0062CE6C}"},
        {AsfGuid::CodecList, "{86D15240-311D-11D0-A3A4-00A0C90348F6}"},
        {AsfGuid::ContentDescription, "{75B22633-668E-11CF-A6D9-00AA0062CE6C}"},
        {AsfGuid::ExtendedContentDescription, "{D2D0A440-E307-11D2-97F0-00A0C95EA850}"},
        {AsfGuid::HeaderExtension, "{5FBF03B5-A92E-11CF-8EE3-00C00C205365}"},
        {AsfGuid::Metadata, "{C5F8CBEA-5BAF-4877-8467-AA8C44FA4CCA}"},
        {AsfGuid::MetadataLibrary, "{44231C94-9498-49D1-A141-1D134E457054}"},
    };
    // An object starts with its GUID, so a pointer to an empty object is a pointer to the 16 bytes
    // wanted. The temporary array lives until the end of the whole expression, which covers the
    // call.
    for (const auto &[guid, text] : guids)
        EXPECT_EQ(vireon::GuidToString(reinterpret_cast<const uchar *>(AsfObject(guid, {}).constData())),
                  QLatin1StringView(text));
}

TEST(AsfInfo, DescriptionsAndTheirPrecedence) {
    // Title and author as the base of several rows: whatever a row adds shows as a difference from
    // these two.
    const QByteArray cd = ContentDescription(u"夜来香"_s, u"X"_s);
    Check({
        {"content description", AsfFile({cd}), true, {.Title = u"夜来香"_s, .Artist = u"X"_s}},
        {"WM/AlbumArtist wins over the author",
         AsfFile({cd, ExtendedContentDescription({Str(u"WM/AlbumArtist"_s, u"Y"_s)})}),
         true,
         {.Title = u"夜来香"_s, .Artist = u"Y"_s}},
        {"Author only fills an empty artist",
         AsfFile({cd, ExtendedContentDescription({Str(u"Author"_s, u"Z"_s)})}),
         true,
         {.Title = u"夜来香"_s, .Artist = u"X"_s}},
        {"Author when the artist is empty",
         AsfFile({ContentDescription(u"T"_s, {}), ExtendedContentDescription({Str(u"Author"_s, u"Z"_s)})}),
         true,
         {.Title = u"T"_s, .Artist = u"Z"_s}},
        {"year from the copyright",
         AsfFile({ContentDescription(u"T"_s, u"A"_s, u"(C) 2004 Label"_s)}),
         true,
         {.Title = u"T"_s, .Artist = u"A"_s, .Year = u"2004"_s}},
        {"a later WM/Year replaces it",
         AsfFile({ContentDescription(u"T"_s, u"A"_s, u"(C) 2004 Label"_s),
                  ExtendedContentDescription({Str(u"WM/Year"_s, u"2006-01-01"_s)})}),
         true,
         {.Title = u"T"_s, .Artist = u"A"_s, .Year = u"2006"_s}},
        {"an earlier WM/Year is not guessed over",
         AsfFile({ExtendedContentDescription({Str(u"wm/year"_s, u"2006"_s)}),
                  ContentDescription(u"T"_s, u"A"_s, u"(C) 2004 Label"_s)}),
         true,
         {.Title = u"T"_s, .Artist = u"A"_s, .Year = u"2006"_s}},
        {"original release year only fills an empty year",
         AsfFile({ExtendedContentDescription(
             {Str(u"WM/OriginalReleaseYear"_s, u"1 999"_s), Str(u"WM/OriginalReleaseYear"_s, u"1888"_s)})}),
         true,
         {.Year = u"1999"_s}},
        {"names in any case, the rest of the table",
         AsfFile(
             {ExtendedContentDescription({Str(u"TITLE"_s, u"Title"_s), Str(u"WM/Writer"_s, u"W"_s),
                                          Str(u"wm/COMPOSER"_s, u"C"_s), Str(u"WM/AlbumTitle"_s, u"老歌"_s),
                                          Str(u"WM/Lyrics"_s, u"  la  la  "_s), Str(u"Other"_s, u"x"_s)})}),
         true,
         {.Title = u"Title"_s,
          .Album = u"老歌"_s,
          .Lyrics = u"la la"_s,
          .Lyricist = u"W"_s,
          .Composer = u"C"_s}},
        {"a name outside ASCII lowered by Unicode's rules matches no field",
         AsfFile({ExtendedContentDescription({Str(u"WM/ALBUMT\u0130TLE"_s, u"X"_s),
                                              Str(u"WM/\u00C1lbumTitle"_s, u"Y"_s),
                                              Str(u"WM/COMPOSER"_s, u"C"_s)})}),
         true,
         {.Composer = u"C"_s}},
        {"a name read without its NULs and the spaces around it; one character more is another name",
         AsfFile({ExtendedContentDescription(
             {Str(u"  wm/Com\0poser \0"_s, u"C"_s), Str(u"                        Title"_s, u"T"_s),
              Str(u"WM/OriginalReleaseYearX"_s, u"1990"_s), Str(u"WM/Wri ter"_s, u"W"_s)})}),
         true,
         {.Title = u"T"_s, .Composer = u"C"_s}},
        // Numbers, booleans and an unknown type: the fixed sizes are skipped whatever the length says.
        {"value types",
         AsfFile({ExtendedContentDescription({{u"WM/Track"_s, 3, "\x01\0\0\0"_ba},
                                              {u"Flag"_s, 2, "\x01\0\0\0"_ba},
                                              {u"Big"_s, 4, Zeros(8)},
                                              {u"Short"_s, 5, Zeros(2)},
                                              {u"Odd"_s, 6, {}},
                                              {u"title"_s, 1, Utf16Le(u"Bytes"_s)}})}),
         true,
         {.Title = u"Bytes"_s}},
        {"object count 0", AsfFile({cd}, 0), true, {.Title = u"Mine"_s}, {.Title = u"Mine"_s}},
        {"not a header object", AsfObject(AsfGuid::ContentDescription, {}) + Zeros(40), false, {}},
    });
}

TEST(AsfInfo, CodecList) {
    // The list arrives as an initializer_list, whose elements live until the end of the calling
    // expression; AsfFile has copied them into bytes by then.
    auto codecs = [](std::initializer_list<CodecEntry> entries) { return AsfFile({CodecList(entries)}); };
    // The bit rate is taken from before the first comma and the sample rate from after it, with
    // the units rewritten: "32 KBPS, 22.05 KHZ" gives 32Kbps and 22.05KHz. Without a comma neither
    // is set, so the given "Mine" survives. A video entry changes Kind, and an audio entry with an
    // empty description adds nothing to it.
    Check({
        {"audio description",
         codecs({{2, u"64 kbps, 44 kHz, stereo 1-pass CBR"_s}}),
         true,
         {.BitRate = u"64Kbps"_s, .SampleRate = u"44KHz"_s}},
        {"44.1 kHz",
         codecs({{2, u"128 kbps, 44.1 kHz, stereo"_s}}),
         true,
         {.BitRate = u"128Kbps"_s, .SampleRate = u"44.1KHz"_s}},
        {"no comma: untouched",
         codecs({{2, u"64 kbps 44 kHz"_s}}),
         true,
         {.BitRate = u"Mine"_s},
         {.BitRate = u"Mine"_s}},
        {"a later audio entry wins",
         codecs({{2, u"64 kbps, 44 kHz"_s}, {2, u"32 KBPS, 22.05 KHZ"_s}}),
         true,
         {.BitRate = u"32Kbps"_s, .SampleRate = u"22.05KHz"_s}},
        {"video entry",
         codecs({{1, u"Windows Media Video 9"_s}, {2, u""_s}}),
         true,
         {.Kind = vireon::MediaVideo}},
    });
}

// The file properties' play duration (100-ns units, a 64-bit number) less
// the preroll (ms) it counts: the row's length before the file plays.
TEST(AsfInfo, LengthFromTheFileProperties) {
    // The Le of TagBytes.cpp sits in an unnamed namespace and cannot be called from here.
    const auto le64 = [](quint64 n) {
        QByteArray out;
        for (int i = 0; i < 8; ++i)
            out += char((n >> (8 * i)) & 0xFF);
        return out;
    };
    // The play duration follows 40 bytes of other fields, and the preroll comes 8 bytes after its
    // end. The payload is 80 bytes long, the object 104. Both numbers are at fixed offsets, so the
    // zeros between them may not change in length.
    const auto properties = [&](quint64 play, quint64 preroll) {
        return AsfObject(AsfGuid::Other,
                         Zeros(16 + 8 + 8 + 8) + le64(play) + le64(0) + le64(preroll) + Zeros(4 + 12));
    };
    // 125000000 units are 12.5 s, less 1.5 s gives 11. 5000000000 units are 500 s, less 3 s gives
    // 497; its low 32 bits alone are 705032704, about 70 s. With 2 s of play and 3 s of preroll
    // the difference would be negative, which in unsigned arithmetic is a huge number, so 0 is
    // expected. The last payload stops at 40 bytes, just where the duration would begin, and the
    // given 7 has to stay.
    Check({
        {"12.5 s less 1.5 s of preroll", AsfFile({properties(125000000, 1500)}), true, {.Seconds = 11}},
        // 500 s: more than the low 32 bits hold.
        {"the high half counts", AsfFile({properties(5000000000, 3000)}), true, {.Seconds = 497}},
        {"all preroll: unknown", AsfFile({properties(20000000, 3000)}), true, {.Seconds = 0}},
        {"cut short: untouched",
         AsfFile({AsfObject(AsfGuid::Other, Zeros(40))}),
         true,
         {.Seconds = 7},
         {.Seconds = 7}},
    });
}

TEST(AsfInfo, BrokenStructuresEndTheWalk) {
    const QByteArray cd = ContentDescription(u"T"_s, u"A"_s);
    // What the intact first object yields. Rows that expect it show that damage further on does
    // not undo what was read before.
    const TrackInfo read{.Title = u"T"_s, .Artist = u"A"_s};
    QByteArray zeroSize = AsfObject(AsfGuid::Other, Zeros(8));
    // The size field is at offset 16, behind the GUID, and is 8 bytes wide; a replacement of equal
    // length leaves the other offsets alone. A size of 0 would keep a walk on the same spot, so
    // the reader has to stop there: the B and C behind it must not show up.
    zeroSize.replace(16, 8, Zeros(8));
    QByteArray hugeSize = AsfObject(AsfGuid::Other, Zeros(8));
    // Low byte first this is 2^63 - 1, the largest signed 64-bit number. Added to a file position
    // it would overflow, so it tests more than a size slightly too large.
    hugeSize.replace(16, 8, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F"_ba);
    QByteArray manyDescriptors = ExtendedContentDescription({Str(u"title"_s, u"Kept"_s)});
    // Offset 24 is the start of the payload, here the two-byte descriptor count. It now claims
    // 65535 where one exists, and that one still has to be read.
    manyDescriptors[24] = char(0xFF), manyDescriptors[25] = char(0xFF);
    QByteArray longTitle = cd;
    // The length was 4, for "T" and its terminator, and is now 240 in an object of 42 bytes. The
    // row expects neither title nor artist, although the author's own length is intact.
    longTitle[24] = char(0xF0); // a title length beyond the object
    // Damage inside a recognised header still counts as a success; what differs is how much of the
    // record is filled. The last row keeps 40 bytes: 30 of the file header and 10 of the first
    // object, fewer than the 24 that its GUID and size take.
    Check({
        {"zero object size", AsfFile({cd, zeroSize, ContentDescription(u"B"_s, u"C"_s)}), true, read},
        {"object size beyond the file", AsfFile({cd, hugeSize}), true, read},
        {"object count beyond the objects", AsfFile({cd}, 0xFFFFFFFF), true, read},
        {"descriptor count beyond the object", AsfFile({manyDescriptors}), true, {.Title = u"Kept"_s}},
        {"text length beyond the object", AsfFile({longTitle}), true, {}},
        {"header cut short", AsfFile({cd}).left(40), true, {}},
    });
}
