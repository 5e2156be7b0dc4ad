// SPDX-License-Identifier: GPL-3.0-or-later
// Our FLAC reader on files built byte by byte: the length and rates as users
// have always seen them, the comments as taggers meant them, and damaged
// metadata (its pictures: test_covers.cpp).
#include "TagBytes.h"

#include "mediainfo/ByteReader.h"
#include "mediainfo/FlacInfo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vireon;
using namespace tagbytes;

namespace {

bool ReadGbk(QIODevice &device, TrackInfo &info) {
    ByteReader reader(device);
    return ReadFlacInfo(reader, info, CodePage("GB18030"));
}

} // namespace

TEST(FlacInfo, LengthRatesAndComments) {
    const QString k44 = u"44.1KHz"_s;
    // ID3v2.4 with a footer: the stream starts after the footer's ten bytes.
    const QByteArray id3 =
        Tag(Frame("TIT2", Text(3, u"ID3 标题"_s), 4) + Frame("TPE1", Text(3, u"ID3 Artist"_s), 4), 4, 0x10);
    const QByteArray id3Footer = id3 + "3DI" + id3.mid(3, 7);
    const TrackInfo given{.Title = u"Given"_s, .BitRate = u"1Kbps"_s, .SampleRate = u"8KHz"_s, .Seconds = 7};
    CheckCases(
        {
            // 339375 bytes over 3 s: 905 Kbps.
            {"plain",
             FlacFile(FlacStreamInfo(44100, 3 * 44100) +
                          FlacComments({"TITLE=Title", "artist=Artist", "Album=Album"}, true),
                      QByteArray(339375, 'a')),
             true,
             {.Title = u"Title"_s,
              .Artist = u"Artist"_s,
              .Album = u"Album"_s,
              .BitRate = u"905Kbps"_s,
              .SampleRate = k44,
              .Seconds = 3}},
            // 47976 frames at 48 kHz are 999.5 ms: one second once rounded;
            // the bit rate is over the unrounded length (12561 bytes: 100.54).
            {"the length rounded in milliseconds",
             FlacFile(FlacStreamInfo(48000, 47976, true), QByteArray(12561, 'a')),
             true,
             {.BitRate = u"101Kbps"_s, .SampleRate = u"48KHz"_s, .Seconds = 1}},
            // It is no audio either, and it fills what the comments lack.
            {"an ID3v1 block after the audio",
             FlacFile(FlacStreamInfo(44100, 44100) + FlacComments({"TITLE=Comment Title"}, true),
                      QByteArray(2500, 'a') + Id3v1("V1 Title", Gbk(u"周杰伦"_s), {}, "1999")),
             true,
             {.Title = u"Comment Title"_s,
              .Artist = u"周杰伦"_s,
              .Year = u"1999"_s,
              .BitRate = u"20Kbps"_s,
              .SampleRate = k44,
              .Seconds = 1}},
            // Taggers that shorten a field leave its old bytes after the NUL.
            {"an ID3v1 field ends at its first NUL",
             FlacFile(FlacStreamInfo(44100, 44100, true), QByteArray(2500, 'a')) +
                 Id3v1(QByteArray("New\0ld Title", 13), "Artist", {}, {}),
             true,
             {.Title = u"New"_s,
              .Artist = u"Artist"_s,
              .BitRate = u"20Kbps"_s,
              .SampleRate = k44,
              .Seconds = 1}},
            {"the audio counted after the last block only",
             FlacFile(FlacStreamInfo(44100, 44100) + FlacMetadataBlock(1, QByteArray(3000, '\0'), true),
                      QByteArray(2500, 'a')),
             true,
             {.BitRate = u"20Kbps"_s, .SampleRate = k44, .Seconds = 1}},
            {"a leading ID3v2 tag with a footer",
             id3Footer +
                 FlacFile(FlacStreamInfo(44100, 44100) + FlacComments({"TITLE=晴天", "ALBUM=叶惠美"}, true),
                          QByteArray(2500, 'a')),
             true,
             {.Title = u"晴天"_s,
              .Artist = u"ID3 Artist"_s,
              .Album = u"叶惠美"_s,
              .BitRate = u"20Kbps"_s,
              .SampleRate = k44,
              .Seconds = 1}},
            {"GBK bytes through the code page, UTF-8 as UTF-8",
             FlacFile(
                 FlacStreamInfo(44100, 44100) +
                 FlacComments({"TITLE=" + Gbk(u"晴天"_s), "ARTIST=" + Gbk(u"周杰伦"_s), "ALBUM=老歌"}, true)),
             true,
             {.Title = u"晴天"_s,
              .Artist = u"周杰伦"_s,
              .Album = u"老歌"_s,
              .BitRate = u"32Kbps"_s,
              .SampleRate = k44,
              .Seconds = 1}},
            {"several values of a key, the first date",
             FlacFile(FlacStreamInfo(44100, 44100) +
                          FlacComments({"TITLE=One", "title=Two", "ARTIST=A", "DATE=2001-05-01", "DATE=1999",
                                        "YEAR=1988"},
                                       true),
                      {}),
             true,
             {.Title = u"One Two"_s, .Artist = u"A"_s, .Year = u"2001"_s, .SampleRate = k44, .Seconds = 1}},
            {"YEAR where there is no DATE",
             FlacFile(FlacComments({"YEAR= 1988x"}, true), {}),
             true,
             {.Year = u"1988"_s}},
            {"a date that is no year", FlacFile(FlacComments({"DATE=-5", "YEAR=1988"}, true), {}), true, {}},
            {"a date of letters", FlacFile(FlacComments({"DATE=May 2001"}, true), {}), true, {}},
            // The texts are the file's; the length and rates stay as given.
            {"no STREAMINFO",
             FlacFile(FlacComments({"TITLE=T"}, true)),
             true,
             {.Title = u"T"_s, .BitRate = given.BitRate, .SampleRate = given.SampleRate, .Seconds = 7},
             given},
            {"zero frames",
             FlacFile(FlacStreamInfo(44100, 0, true)),
             true,
             {.BitRate = given.BitRate, .SampleRate = given.SampleRate, .Seconds = 7},
             given},
            {"zero rate",
             FlacFile(FlacStreamInfo(0, 44100, true)),
             true,
             {.BitRate = given.BitRate, .SampleRate = given.SampleRate, .Seconds = 7},
             given},
            // A block past the end ends the walk: what came before counts,
            // but there is no audio to measure.
            {"a truncated block",
             FlacFile(FlacStreamInfo(44100, 44100) + FlacComments({"TITLE=T"}) +
                          FlacMetadataBlock(6, QByteArray(100, 'p'), true, 5000),
                      {}),
             true,
             {.Title = u"T"_s, .BitRate = given.BitRate, .SampleRate = k44, .Seconds = 1},
             given},
            {"a truncated comment block",
             FlacFile(FlacStreamInfo(44100, 44100) + FlacComments({"TITLE=T"}, true).chopped(2), {}),
             true,
             {.BitRate = given.BitRate, .SampleRate = k44, .Seconds = 1},
             given},
            {"no fLaC mark", "OggS" + QByteArray(100, '\0'), false, given, given},
            {"an ID3v2 tag before something else",
             Tag(Frame("TIT2", Text(3, u"X"_s))) + "RIFF" + QByteArray(60, '\0'), false, given, given},
            {"empty", {}, false, given, given},
        },
        ReadGbk);
}
