// SPDX-License-Identifier: GPL-3.0-or-later
// The MP3 reader on byte-built files: ID3v1, ID3v2.2/2.3/2.4 frames in every
// encoding, and the search for the first MPEG audio frame.
#include "TagBytes.h"

#include "mediainfo/Mp3Info.h"

#include <gtest/gtest.h>

using namespace tagbytes;
using namespace Qt::StringLiterals;
using vireon::TrackInfo;

namespace {

// Each case holds a label, the file's bytes, the result, the TrackInfo expected afterwards and,
// where needed, the TrackInfo the caller passes in. The call names no code page, so cases with GBK
// bytes rely on the one the reader takes by itself.
void Check(const std::vector<ReaderCase> &cases) {
    CheckCases(cases, [](QIODevice &device, TrackInfo &info) { return vireon::ReadMp3Info(device, info); });
}

// What a read that found a 128 kbps, 44.1 kHz MPEG-1 layer III frame gives.
TrackInfo Heard(TrackInfo info, const QString &bitRate = u"128Kbps"_s,
                const QString &sampleRate = u"44.1KHz"_s) {
    // The argument is a copy, so an expectation shared between cases stays as it was. Seconds is
    // left alone because Audio() is far too short to count: 64 bytes at 128 kbps, or 16,000 bytes
    // a second, last 4 ms.
    info.BitRate = bitRate;
    info.SampleRate = sampleRate;
    return info;
}

// The version must be the one the frames were built with, since frame identifiers and the way
// sizes are written differ between versions.
QByteArray V2(const QByteArray &frames, int version = 3) { return Tag(frames, version) + Audio(); }
// Fits 2.3 and 2.4 only. A 2.2 tag names this frame TT2, so the 2.2 cases spell out their frames
// themselves.
QByteArray Title(int encoding, const QString &text, int version = 3) {
    return Frame("TIT2", Text(encoding, text), version);
}

} // namespace

TEST(Mp3Info, Id3v1BlockAndItsTitleCleaning) {
    // An empty ID3v1 field counts as absent and leaves the caller's value, unlike an empty ID3v2
    // text frame, which clears it. The title with old bytes passes its length, 14, because a
    // QByteArray made from the bare literal would end at the NUL and test nothing. In the last
    // case the block is well formed but no audio frame exists, so the read fails and the caller's
    // title must come back untouched.
    Check({
        {"fields", Audio() + Id3v1("Morning Song", "The Band", "Album", "1999"), true,
         Heard(
             {.Title = u"Morning Song"_s, .Artist = u"The Band"_s, .Album = u"Album"_s, .Year = u"1999"_s})},
        {"identifier in lower case", Audio() + Id3v1("Song", "", "", "", "tag"), true,
         Heard({.Title = u"Song"_s})},
        {"no identifier", Audio() + Id3v1("Song", "", "", "", "XYZ"), true, Heard({})},
        // The hyphen, ".mp3" in any case and the artist go; the spaces around them stay.
        {"artist, hyphen and .mp3 removed", Audio() + Id3v1("The Band - Song.MP3", "The Band"), true,
         Heard({.Title = u"  Song"_s, .Artist = u"The Band"_s})},
        {"two em dashes removed, one kept, code page",
         Audio() + Id3v1(Gbk(u"歌名——歌手 A—B"_s), Gbk(u"歌手"_s)), true,
         Heard({.Title = u"歌名 A—B"_s, .Artist = u"歌手"_s})},
        {"old bytes after the NUL", Audio() + Id3v1(QByteArray("Song\0old title", 14), "Band"), true,
         Heard({.Title = u"Song"_s, .Artist = u"Band"_s})},
        {"empty fields keep the caller's values",
         Audio() + Id3v1("", "", "", "2001"),
         true,
         Heard({.Title = u"Given"_s, .Album = u"Kept"_s, .Year = u"2001"_s}),
         {.Title = u"Given"_s, .Album = u"Kept"_s}},
        // 127 bytes: too short to hold an ID3v1 block, even with "TAG" in it.
        {"file shorter than 128 bytes", Audio() + QByteArray("TAGSong").leftJustified(63, ' '), true,
         Heard({})},
        {"tags but no audio frame: nothing",
         Zeros(200) + Id3v1("Song", "Band"),
         false,
         {.Title = u"Mine"_s},
         {.Title = u"Mine"_s}},
    });
}

// Both tags: each member the ID3v2 tag holds is its, even empty; the ID3v1
// block gives the rest, its title cleaned with its own artist.
TEST(Mp3Info, Id3v2WinsOverId3v1MemberByMember) {
    // The title carries this block's own artist so that the cases show which artist cleans it.
    // With "Other" in TPE1 the title must still become "  Song"; cleaning it after the merge, with
    // the ID3v2 artist, would leave "The Band  Song". The cleaning also reaches a title that came
    // from the caller: "My Band Song" loses "Band" and keeps both spaces around it.
    const QByteArray v1 = Id3v1("The Band - Song", "The Band", "Old Album", "1999");
    Check({
        {"every member from ID3v2",
         Tag(Title(3, u"新歌"_s) + Frame("TPE1", Text(3, u"歌手"_s)) + Frame("TALB", Text(3, u"专辑"_s)) +
             Frame("TYER", Text(0, u"2004"_s))) +
             Audio() + v1,
         true, Heard({.Title = u"新歌"_s, .Artist = u"歌手"_s, .Album = u"专辑"_s, .Year = u"2004"_s})},
        {"artist from ID3v2, the title ID3v1's without its own artist",
         Tag(Frame("TPE1", Text(3, u"Other"_s))) + Audio() + v1, true,
         Heard({.Title = u"  Song"_s, .Artist = u"Other"_s, .Album = u"Old Album"_s, .Year = u"1999"_s})},
        {"an empty ID3v2 frame clears the member",
         Tag(Title(3, {}) + Frame("TALB", Text(0, {}))) + Audio() + v1, true,
         Heard({.Artist = u"The Band"_s, .Year = u"1999"_s})},
        {"the recording time's year over ID3v1's",
         Tag(Frame("TDRC", Text(3, u"2010-05-06"_s), 4), 4) + Audio() + v1, true,
         Heard({.Title = u"  Song"_s, .Artist = u"The Band"_s, .Album = u"Old Album"_s, .Year = u"2010"_s})},
        {"ID3v1's artist taken from a given title the tags leave",
         Tag(Frame("TALB", Text(3, u"A"_s))) + Audio() + Id3v1("", "Band"),
         true,
         Heard({.Title = u"My  Song"_s, .Artist = u"Band"_s, .Album = u"A"_s}),
         {.Title = u"My Band Song"_s}},
    });
}

TEST(Mp3Info, Id3v2TextInEveryEncoding) {
    const QString cn = u"月亮代表我的心"_s;
    // Encoding byte 1, then the mark FE FF. The loop below appends the high byte of each character
    // first, so 月 (U+6708) becomes 67 08.
    QByteArray bigEndianMark = QByteArray("\x01\xFE\xFF", 3);
    for (QChar c : cn)
        bigEndianMark += char(c.unicode() >> 8), bigEndianMark += char(c.unicode() & 0xFF);
    // Encodings 2 and 3 came with ID3v2.4, hence the version 4 on those frames. Text without an
    // encoding byte can be told apart because a GBK character starts with 0x81 or higher, never
    // with 0 to 3. NULs mean different things by version: in 2.4 they separate values, and empty
    // values are dropped, so A, B, nothing, C gives "A/B/C"; in 2.3 the first NUL ends the text
    // and B is lost.
    Check({
        {"0: code page", V2(Title(0, cn)), true, Heard({.Title = cn})},
        {"1: UTF-16, little-endian mark", V2(Title(1, cn)), true, Heard({.Title = cn})},
        {"1: UTF-16, big-endian mark", V2(Frame("TIT2", bigEndianMark)), true, Heard({.Title = cn})},
        {"1: UTF-16 without a mark is little-endian", V2(Frame("TIT2", "\x01" + Utf16Le(cn))), true,
         Heard({.Title = cn})},
        {"2: UTF-16BE", V2(Title(2, cn, 4), 4), true, Heard({.Title = cn})},
        {"3: UTF-8", V2(Title(3, u"Über Café 夜"_s, 4), 4), true, Heard({.Title = u"Über Café 夜"_s})},
        {"no encoding byte: code-page text", V2(Frame("TIT2", Gbk(u"月亮"_s))), true,
         Heard({.Title = u"月亮"_s})},
        {"2.4: NUL-separated values joined, UTF-8",
         V2(Frame("TPE1", Text(3, u"A"_s) + '\0' + "B" + '\0' + '\0' + "C" + '\0', 4), 4), true,
         Heard({.Artist = u"A/B/C"_s})},
        {"2.4: NUL-separated values joined, each UTF-16 with its mark",
         V2(Frame("TPE1", Text(1, u"李香兰"_s) + Zeros(2) + "\xFF\xFE" + Utf16Le(u"第二歌手"_s), 4), 4), true,
         Heard({.Artist = u"李香兰/第二歌手"_s})},
        {"2.3: a NUL ends the text, what follows is left",
         V2(Frame("TPE1", Text(1, u"A"_s) + Zeros(2) + "\xFF\xFE" + Utf16Le(u"B"_s))), true,
         Heard({.Artist = u"A"_s})},
        {"only spaces are trimmed", V2(Title(0, u"  Song\t "_s)), true, Heard({.Title = u"Song\t"_s})},
    });
}

TEST(Mp3Info, Id3v2FramesAndTheirMembers) {
    const QByteArray v1 = Id3v1("V1 Title", "V1 Artist", "V1 Album", "1990");
    // What the block above must read as when no frame overrides it. The two go together: a value
    // changed in one has to change in the other.
    const TrackInfo fromV1{
        .Title = u"V1 Title"_s, .Artist = u"V1 Artist"_s, .Album = u"V1 Album"_s, .Year = u"1990"_s};
    // Starts from the plain ID3v1 result and applies only what the frames of a case alter, so
    // every member the lambda doesn't name is also checked to have stayed ID3v1's.
    auto with = [&](auto change) {
        TrackInfo t = Heard(fromV1);
        change(t);
        return t;
    };
    // No title or artist frame here, so those two members must still come from the ID3v1 block.
    const QByteArray all = Frame("TALB", Text(0, u"Album"_s)) + Frame("TCOM", Text(0, u"Composer"_s)) +
                           Frame("TEXT", Text(0, u"Lyricist"_s)) + Frame("TYER", Text(0, u"2004"_s));
    // A TIT2 holding just its encoding byte is an empty text and clears the title, while one of
    // size 0 holds no text at all and changes nothing. The picture runs in both versions because
    // sizes are written differently: 60000 is 00 00 EA 60 in 2.3 but 00 03 54 60 in 2.4, with
    // seven bits to a byte. The frame that runs past the tag claims 1000 bytes (03 E8); the title
    // before it is kept and the artist falls back to ID3v1. The grouped frame has a group byte,
    // "G", ahead of its encoding byte, which must be skipped.
    Check({
        {"frame table", V2(all) + v1, true, with([](TrackInfo &t) {
             t.Album = u"Album"_s, t.Composer = u"Composer"_s, t.Lyricist = u"Lyricist"_s, t.Year = u"2004"_s;
         })},
        {"empty TIT2 clears the ID3v1 title", V2(Frame("TIT2", "\0"_ba)) + v1, true,
         with([](TrackInfo &t) { t.Title.clear(); })},
        {"TIT2 of size 0 leaves it", V2(Frame("TIT2", {})) + v1, true, Heard(fromV1)},
        {"a later frame wins", V2(Title(0, u"One"_s) + Title(0, u"Two"_s)), true, Heard({.Title = u"Two"_s})},
        {"60 KB picture walked past, 2.3", V2(Frame("APIC", Zeros(60000)) + Title(0, u"After"_s)), true,
         Heard({.Title = u"After"_s})},
        {"60 KB picture walked past, 2.4", V2(Frame("APIC", Zeros(60000), 4) + Title(3, u"After"_s, 4), 4),
         true, Heard({.Title = u"After"_s})},
        {"TDRC gives the year", V2(Frame("TDRC", Text(3, u"2004-05-06"_s), 4), 4) + v1, true,
         with([](TrackInfo &t) { t.Year = u"2004"_s; })},
        {"TYER wins over TDRC, after it",
         V2(Frame("TDRC", Text(3, u"2004"_s), 4) + Frame("TYER", Text(3, u"1999"_s), 4), 4), true,
         Heard({.Year = u"1999"_s})},
        {"TYER wins over TDRC, before it",
         V2(Frame("TYER", Text(3, u"1999"_s), 4) + Frame("TDRC", Text(3, u"2004"_s), 4), 4), true,
         Heard({.Year = u"1999"_s})},
        {"frame running past the tag ends the walk",
         V2(Title(0, u"Taken"_s) + "TPE1" + "\0\0\x03\xE8\0\0"_ba + Text(0, u"Lost"_s)) + v1, true,
         with([](TrackInfo &t) { t.Title = u"Taken"_s; })},
        {"compressed frame not taken", V2(Frame("TIT2", Text(0, u"zzz"_s), 3, 0x80)) + v1, true,
         Heard(fromV1)},
        {"grouped frame", V2(Frame("TIT2", "G" + Text(0, u"Grouped"_s), 4, 0x40), 4), true,
         Heard({.Title = u"Grouped"_s})},
    });
}

TEST(Mp3Info, LyricsFrameStructure) {
    auto uslt = [](const QByteArray &body) { return V2(Frame("USLT", body)); };
    // The language code does not decide whether lyrics are taken, and the descriptor never becomes
    // part of them. The body "\0en" is three bytes, an encoding and two thirds of a language code;
    // the frame is passed over and the read still succeeds.
    Check({
        {"eng, two spaces made one", uslt(Lyrics(0, "eng", u""_s, u"Line one  two"_s)), true,
         Heard({.Lyrics = u"Line one two"_s})},
        {"ENG in capitals, descriptor, UTF-16", uslt(Lyrics(1, "ENG", u"desc"_s, u"月亮代表我的心"_s)), true,
         Heard({.Lyrics = u"月亮代表我的心"_s})},
        {"fra", uslt(Lyrics(0, "fra", u"d"_s, u"Bonjour"_s)), true, Heard({.Lyrics = u"Bonjour"_s})},
        {"chi, UTF-8", uslt(Lyrics(3, "chi", u""_s, u"月亮"_s)), true, Heard({.Lyrics = u"月亮"_s})},
        {"no room for the text", uslt("\0en"_ba), true, Heard({})},
        {"2.2 ULT", V2(Frame("ULT", Lyrics(0, "eng", u""_s, u"Old"_s), 2), 2), true,
         Heard({.Lyrics = u"Old"_s})},
    });
}

TEST(Mp3Info, TagVersionsLayoutsAndUnsynchronisation) {
    const QByteArray v22 = Frame("TT2", Text(0, u"T"_s), 2) + Frame("TP1", Text(0, u"A"_s), 2) +
                           Frame("TAL", Text(0, u"L"_s), 2) + Frame("TCM", Text(0, u"C"_s), 2) +
                           Frame("TXT", Text(0, u"W"_s), 2) + Frame("TYE", Text(0, u"1998"_s), 2);
    const QByteArray title = Title(1, u"ÿÿ Song"_s); // UTF-16 "ÿ" is FF 00, which unsynchronisation changes
    // In 2.4 the frame body alone is unsynchronised, so it is kept apart from its header. Its size
    // before the change goes in front as four syncsafe bytes, announced together with the
    // unsynchronisation by the flags 0x03. The 2.3 case instead changes the finished frame, header
    // included, and sets the flag on the tag.
    const QByteArray body4 = Text(1, u"ÿÿ Song"_s);
    // Some taggers wrote 2.4 sizes as plain numbers: 200 has its top bit set,
    // 256 (00 00 01 00) reads as 128 when taken as syncsafe.
    auto plain4 = [](const QByteArray &id, const QByteArray &body) {
        // The album text is 1 + 255 = 256 bytes. Taken as syncsafe, its size would send the walk
        // on after 128 bytes, into the middle of the letters, and the TIT2 behind it would be
        // missed.
        const quint32 n = quint32(body.size());
        return id + char(n >> 24) + char(n >> 16) + char(n >> 8) + char(n) + Zeros(2) + body;
    };
    // The extended header's size counts differently by version. In 2.3 the 6 leaves out the four
    // size bytes, so ten bytes are skipped; in 2.4 the 6 includes them, so only two more follow.
    // Mixing the two up would start the frame walk at the wrong byte.
    Check({
        {"2.2 three-letter frames", V2(v22, 2), true,
         Heard({.Title = u"T"_s,
                .Artist = u"A"_s,
                .Album = u"L"_s,
                .Year = u"1998"_s,
                .Lyricist = u"W"_s,
                .Composer = u"C"_s})},
        {"2.3 extended header skipped",
         Tag("\0\0\0\x06"_ba + Zeros(6) + Title(0, u"Ext"_s), 3, 0x40) + Audio(), true,
         Heard({.Title = u"Ext"_s})},
        {"2.4 extended header skipped",
         Tag(Syncsafe(6) + "\x01\0"_ba + Title(3, u"Ext"_s, 4), 4, 0x40) + Audio(), true,
         Heard({.Title = u"Ext"_s})},
        {"2.3 unsynchronised tag", Tag(Unsynchronise(title), 3, 0x80) + Audio(), true,
         Heard({.Title = u"ÿÿ Song"_s})},
        {"2.4 unsynchronised frame with data length",
         Tag(Frame("TIT2", Syncsafe(quint32(body4.size())) + Unsynchronise(body4), 4, 0x03), 4) + Audio(),
         true, Heard({.Title = u"ÿÿ Song"_s})},
        {"2.4 plain sizes",
         V2(plain4("APIC", Zeros(200)) + plain4("TALB", Text(0, QString(255, u'a'))) +
                Title(3, u"Found"_s, 4),
            4),
         true, Heard({.Title = u"Found"_s, .Album = QString(255, u'a')})},
    });
}

TEST(Mp3Info, FrameSyncSearch) {
    const QByteArray tag = Tag(Title(0, u"T"_s));
    // Headers that are not valid: bit-rate index 15, sample-rate index 3, reserved version, reserved layer.
    // Bytes that are neither zeros nor a frame header.
    const auto junk = [](qsizetype n) { return QByteArray(n, ' '); };
    // In the order given above: 0xF0 has 1111 as its upper half; 0x9C has 11 in the sample-rate
    // bits; 0xEB has 01 in the version bits; 0xF9 has 00 in the layer bits.
    const QByteArray invalid = Audio(0xFB, 0xF0) + Audio(0xFB, 0x9C) + Audio(0xEB, 0x90) + Audio(0xF9, 0x90);
    // The window is 8192 start positions: after 8191 junk bytes the header sits at the last one
    // and is found, after 8192 it is not. Junk is spaces because zeros are passed over first and
    // would not use up the window. The same bit-rate index means different rates by layer: index 9
    // is 128 kbps in layer III, 160 in layer II and 288 in layer I. Without a frame, an ID3v2 tag
    // at the start is enough for success, and the rates stay the caller's.
    Check({
        {"FF FA right after the tag", tag + Audio(0xFA), true, Heard({.Title = u"T"_s})},
        {"CRC-protected frames after padding", Tag(Title(0, u"T"_s), 3, 0, 100) + Zeros(50) + Audio(0xFA),
         true, Heard({.Title = u"T"_s})},
        {"FF FD at offset 0, layer II", Audio(0xFD, 0x90), true, Heard({}, u"160Kbps"_s)},
        {"layer I, 48 kHz", Audio(0xFF, 0x94), true, Heard({}, u"288Kbps"_s, u"48KHz"_s)},
        {"layer III, 32 kHz", Audio(0xFB, 0xE8), true, Heard({}, u"320Kbps"_s, u"32KHz"_s)},
        {"MPEG-2 layer III", Zeros(3) + Audio(0xF3, 0x80), true, Heard({}, u"64Kbps"_s, u"22.05KHz"_s)},
        {"MPEG-2.5", Audio(0xE3, 0x84), true, Heard({}, u"64Kbps"_s, u"12KHz"_s)},
        {"MPEG-2.5, 11.025 kHz", Audio(0xE2, 0x10), true, Heard({}, u"8Kbps"_s, u"11.025KHz"_s)},
        {"free format names no bit rate", Audio(0xFB, 0x00), true, Heard({}, u""_s)},
        {"invalid headers passed over", Zeros(5) + invalid + Audio(0xF3, 0x80), true,
         Heard({}, u"64Kbps"_s, u"22.05KHz"_s)},
        {"last position of the window", junk(8191) + Audio(), true, Heard({})},
        {"just past the window", junk(8192) + Audio(), false, {}},
        {"window counted from the tag's end", tag + junk(8191) + Audio(), true, Heard({.Title = u"T"_s})},
        // Room a tagger reserved past the tag's end: zeros are passed over
        // before the window starts.
        {"12 KB of zeros between the tag and the first frame", tag + Zeros(12 * 1024) + Audio(), true,
         Heard({.Title = u"T"_s})},
        {"zeros, then the window", tag + Zeros(12 * 1024) + junk(8191) + Audio(), true,
         Heard({.Title = u"T"_s})},
        {"zeros at the start passed over too", Zeros(12 * 1024) + Audio(), true, Heard({})},
        // The tag at the start says what the file holds, whatever follows it.
        {"a tag and no frame: its texts, no rates", tag + junk(9000), true, {.Title = u"T"_s}},
        {"a tag and no frame keeps the given rates",
         tag,
         true,
         {.Title = u"T"_s, .BitRate = u"1Kbps"_s},
         {.BitRate = u"1Kbps"_s}},
        {"only invalid headers", invalid, false, {}},
    });
}

// The length a row shows before the file plays: the frame count of a
// Xing/Info or VBRI header (variable bit rates), else the bytes after the
// first frame at its bit rate, the ID3v1 block left out.
TEST(Mp3Info, LengthFromTheFrameCountOrTheBitRate) {
    // The empty QByteArray comes first so that each + appends a byte; char + char alone would add
    // numbers. 1000 becomes 00 00 03 E8.
    const auto be32 = [](quint32 n) {
        return QByteArray() + char(n >> 24) + char(n >> 16) + char(n >> 8) + char(n);
    };
    // MPEG-1 layer III, 128 kbps, 44.1 kHz; stereo (channel bits 00) or mono (11).
    const QByteArray stereo("\xFF\xFB\x90\x00", 4), mono("\xFF\xFB\x90\xC0", 4);
    const auto withLength = [](int32_t seconds, TrackInfo info = {}) {
        info = Heard(info);
        info.Seconds = seconds;
        return info;
    };
    // Lengths are cut to whole seconds, not rounded. 2000 VBRI frames give 2000 * 1152 / 44100 =
    // 52.2, so 52. At a constant rate the first frame itself counts: 4 + 48000 bytes over 16,000
    // make 3. In the ID3v1 case 47,994 bytes make 2.9996, so 2, whereas counting the 128-byte
    // block too would make 3. The number after "Xing" is a set of flags whose lowest bit says that
    // a frame count follows; with 0 the bit rate decides. The header's place depends on the
    // channels: 32 bytes after the frame header for stereo, 17 for mono.
    Check({
        // 1000 frames of 1152 samples: 26.1 s.
        {"Xing, stereo", stereo + Zeros(32) + "Xing" + be32(1) + be32(1000) + Zeros(400), true,
         withLength(26)},
        {"Info, mono", mono + Zeros(17) + "Info" + be32(1) + be32(1000) + Zeros(400), true, withLength(26)},
        {"Xing without its frame count: the bit rate", stereo + Zeros(32) + "Xing" + be32(0) + Zeros(48000),
         true, withLength(3)},
        {"VBRI", stereo + Zeros(32) + "VBRI" + Zeros(10) + be32(2000) + Zeros(400), true, withLength(52)},
        // 16,000 bytes a second at 128 kbps.
        {"constant bit rate", stereo + Zeros(48000), true, withLength(3)},
        {"counted from the first frame, after the tag", Tag(Title(0, u"T"_s)) + stereo + Zeros(48000), true,
         withLength(3, {.Title = u"T"_s})},
        {"the ID3v1 block is no audio", stereo + Zeros(47990) + Id3v1("T", ""), true,
         withLength(2, {.Title = u"T"_s})},
        {"free format: unknown", QByteArray("\xFF\xFB\x00\x00", 4) + Zeros(48000), true, Heard({}, u""_s)},
    });
}
