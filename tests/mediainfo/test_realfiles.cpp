// Files written by two independent writers (lame and ffmpeg, made by
// tests/data/make-media.sh) read back with the tags they were given.
#include "TagBytes.h"

#include "mediainfo/MediaInfo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vireon;

// Runs a table: each row gives a generated file, the return value and the TrackInfo to expect. A
// field that a row doesn't name keeps its default in the expected value, so the comparison also
// catches text the reader puts where the writer gave none, such as a Composer for lame_v1.mp3.
TEST(RealFiles, ReadBackWhatTheWritersWrote) {
    struct Case {
        const char *file;
        // False in the corrupt.mp3 row alone. That row still expects Kind to be MediaMp3, so a
        // failed read must leave the kind set and the texts at their defaults.
        bool result;
        TrackInfo expected; // Path aside
    };
    // Values that several rows share; 96Kbps and 22.05KHz occur once and stand in their rows.
    const QString k128 = u"128Kbps"_s, k64 = u"64Kbps"_s, k44 = u"44.1KHz"_s;
    const Case cases[] = {
        // lame: ID3v1 with "?" for what Latin-1 cannot hold, ID3v2.3 in UTF-16 over it.
        {"lame_cn.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"测试一"_s,
          .Artist = u"歌手甲"_s,
          .Album = u"专辑"_s,
          .Year = u"2004"_s,
          .BitRate = k128,
          .SampleRate = k44}},
        {"lame_v1.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"Morning Song"_s,
          .Artist = u"The Band"_s,
          .Album = u"Album"_s,
          .Year = u"1999"_s,
          .BitRate = k128,
          .SampleRate = k44}},
        {"lame_mpeg2_crc.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"Half Rate"_s,
          .Artist = u"Lame Writer"_s,
          .Year = u"2001"_s,
          .Composer = u"Composer A"_s,
          .BitRate = k64,
          .SampleRate = u"22.05KHz"_s}},
        // ffmpeg: ID3v2.3 in UTF-16, ID3v2.4 in UTF-8 with TDRC.
        {"ffmpeg_v23.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"月亮代表我的心"_s,
          .Artist = u"邓丽君"_s,
          .BitRate = k128,
          .SampleRate = k44}},
        {"ffmpeg_v24.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"Über Café"_s,
          .Artist = u"Zoë"_s,
          .BitRate = u"96Kbps"_s,
          .SampleRate = k44}},
        {"ffmpeg_v24_cn.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"夜上海"_s,
          .Artist = u"周璇"_s,
          .Album = u"老上海"_s,
          .Year = u"1947"_s,
          .Composer = u"陈歌辛"_s,
          .BitRate = k128,
          .SampleRate = k44}},
        {"track1.mp3",
         true,
         {.Kind = MediaMp3, .Title = u"Track 1"_s, .Artist = u"Tester"_s, .BitRate = k64, .SampleRate = k44}},
        {"ffmpeg.wma",
         true,
         {.Kind = MediaAsf, .Title = u"夜来香"_s, .Artist = u"李香兰"_s, .Album = u"老歌"_s}},
        {"ffmpeg_tags.wma",
         true,
         {.Kind = MediaAsf,
          .Title = u"玫瑰"_s,
          .Artist = u"Album Artist Y"_s,
          .Album = u"Album"_s,
          .Year = u"2006"_s,
          .Lyrics = u"la la"_s,
          .Lyricist = u"Writer W"_s,
          .Composer = u"作曲者"_s}},
        {"ffmpeg_video.wma", true, {.Kind = MediaAsf | MediaVideo, .Title = u"Clip"_s}},
        {"corrupt.mp3", false, {.Kind = MediaMp3}},
    };
    for (const Case &c : cases) {
        // Adds the file name to a failure, which would otherwise show the same source line for
        // whichever row went wrong.
        SCOPED_TRACE(c.file);
        // Path is the one input of the read. The macro is joined to "/" by the compiler, so it
        // must be a string literal.
        TrackInfo info{.Path = QStringLiteral(VIREON_GENERATED_DATA "/") + QString::fromUtf8(c.file)};
        // EXPECT rather than ASSERT: after a mismatch the info is still compared and the later
        // files are still read.
        EXPECT_EQ(ReadMediaInfo(info), c.result);
        // The rows are const and can't know the build's data folder, so a copy takes over the path
        // before the comparison.
        TrackInfo expected = c.expected;
        expected.Path = info.Path;
        EXPECT_EQ(info, expected);
    }
}
