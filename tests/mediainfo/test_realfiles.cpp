// SPDX-License-Identifier: GPL-3.0-or-later
// Files written by two independent writers (lame and ffmpeg, made by
// tests/data/make-media.sh) read back with the tags they were given.
#include "TagBytes.h"

#include "mediainfo/MediaInfo.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vireon;

TEST(RealFiles, ReadBackWhatTheWritersWrote) {
    struct Case {
        const char *file;
        bool result;
        TrackInfo expected; // Path aside
    };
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
          .SampleRate = k44,
          .Seconds = 1}},
        {"lame_v1.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"Morning Song"_s,
          .Artist = u"The Band"_s,
          .Album = u"Album"_s,
          .Year = u"1999"_s,
          .BitRate = k128,
          .SampleRate = k44,
          .Seconds = 1}},
        {"lame_mpeg2_crc.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"Half Rate"_s,
          .Artist = u"Lame Writer"_s,
          .Year = u"2001"_s,
          .Composer = u"Composer A"_s,
          .BitRate = k64,
          .SampleRate = u"22.05KHz"_s,
          .Seconds = 1}},
        // ffmpeg: ID3v2.3 in UTF-16, ID3v2.4 in UTF-8 with TDRC.
        {"ffmpeg_v23.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"月亮代表我的心"_s,
          .Artist = u"邓丽君"_s,
          .BitRate = k128,
          .SampleRate = k44,
          .Seconds = 1}},
        {"ffmpeg_v24.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"Über Café"_s,
          .Artist = u"Zoë"_s,
          .BitRate = u"96Kbps"_s,
          .SampleRate = k44,
          .Seconds = 1}},
        {"ffmpeg_v24_cn.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"夜上海"_s,
          .Artist = u"周璇"_s,
          .Album = u"老上海"_s,
          .Year = u"1947"_s,
          .Composer = u"陈歌辛"_s,
          .BitRate = k128,
          .SampleRate = k44,
          .Seconds = 1}},
        {"track1.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"Track 1"_s,
          .Artist = u"Tester"_s,
          .BitRate = k64,
          .SampleRate = k44,
          .Seconds = 1}},
        {"ffmpeg.wma",
         true,
         {.Kind = MediaAsf, .Title = u"夜来香"_s, .Artist = u"李香兰"_s, .Album = u"老歌"_s, .Seconds = 1}},
        {"ffmpeg_tags.wma",
         true,
         {.Kind = MediaAsf,
          .Title = u"玫瑰"_s,
          .Artist = u"Album Artist Y"_s,
          .Album = u"Album"_s,
          .Year = u"2006"_s,
          .Lyrics = u"la la"_s,
          .Lyricist = u"Writer W"_s,
          .Composer = u"作曲者"_s,
          .Seconds = 1}},
        {"ffmpeg_video.wma", true, {.Kind = MediaAsf | MediaVideo, .Title = u"Clip"_s, .Seconds = 1}},
        {"track10s.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"Ten Seconds"_s,
          .Artist = u"Tester"_s,
          .BitRate = k64,
          .SampleRate = k44,
          .Seconds = 10}},
        // GBK texts without an encoding, then 12 KB of zeros before the
        // first frame; the same bytes under a .wma name.
        {"gbk_padded.mp3",
         true,
         {.Kind = MediaMp3,
          .Title = u"甜蜜蜜"_s,
          .Artist = u"邓丽君"_s,
          .BitRate = k64,
          .SampleRate = k44,
          .Seconds = 10}},
        {"gbk_renamed.wma",
         true,
         {.Kind = MediaAsf,
          .Title = u"甜蜜蜜"_s,
          .Artist = u"邓丽君"_s,
          .BitRate = k64,
          .SampleRate = k44,
          .Seconds = 10}},
        {"corrupt.mp3", false, {.Kind = MediaMp3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        TrackInfo info{.Path = QStringLiteral(VIREON_GENERATED_DATA "/") + QString::fromUtf8(c.file)};
        EXPECT_EQ(ReadMediaInfo(info), c.result);
        TrackInfo expected = c.expected;
        expected.Path = info.Path;
        EXPECT_EQ(info, expected);
    }
}

// The formats TagLib reads for us, as ffmpeg wrote them: title, artist,
// album and length, and the cover where one was given. Matroska's tags are
// beyond the TagLib of Debian 12: the row shows the file name.
TEST(RealFiles, TheFormatsTagLibReads) {
    const struct {
        const char *file;
        bool result;
        const char *coverType;
    } cases[] = {
        {"tagged.flac", true, "image/png"}, {"tagged.ogg", true, ""}, {"tagged.opus", true, ""},
        {"tagged.m4a", true, "image/png"},  {"tagged.wav", true, ""}, {"tagged.wv", true, ""},
        {"tagged.mka", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        TrackInfo info{.Path = QStringLiteral(VIREON_GENERATED_DATA "/") + QString::fromUtf8(c.file)};
        CoverPicture cover;
        ASSERT_EQ(ReadMediaInfo(info, CodePage(), nullptr, &cover), c.result);
        if (!c.result) {
            EXPECT_TRUE(info.Title.isEmpty());
            continue;
        }
        EXPECT_EQ(info.Title, u"晴天"_s);
        EXPECT_EQ(info.Artist, u"周杰伦"_s);
        EXPECT_EQ(info.Album, u"叶惠美"_s);
        EXPECT_EQ(info.Seconds, 1);
        EXPECT_FALSE(info.SampleRate.isEmpty());
        EXPECT_EQ(cover.mimeType, QString::fromUtf8(c.coverType));
        EXPECT_EQ(cover.isEmpty(), *c.coverType == 0);
        if (!cover.isEmpty()) {
            EXPECT_TRUE(cover.data.startsWith("\x89PNG")) << "the picture's own bytes";
        }
    }
}

// What a file's name promises is checked against what it holds: a folder
// named like a song, or bytes that are no such format, read as nothing.
TEST(RealFiles, TagLibFormatsThatAreNotWhatTheyAreNamed) {
    using tagbytes::TempFile;
    for (const char *name : {"x.flac", "x.ogg", "x.opus", "x.m4a", "x.wav", "x.wv", "x.ape"}) {
        SCOPED_TRACE(name);
        const TempFile file(QString::fromUtf8(name), QByteArray(4096, 'x'));
        TrackInfo info{.Path = file.path(), .Title = u"Given"_s};
        EXPECT_FALSE(ReadMediaInfo(info));
        EXPECT_EQ(info.Title, u"Given"_s);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QString::fromUtf8(name));
        TrackInfo folder{.Path = dir.filePath(QString::fromUtf8(name))};
        FileStatus status;
        EXPECT_FALSE(ReadMediaInfo(folder, CodePage(), &status));
        EXPECT_EQ(status.access, FileAccess::NotAFile);
    }
}
