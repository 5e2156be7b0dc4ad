// SPDX-License-Identifier: GPL-3.0-or-later
// Files tagged by other taggers (id3lib, mutagen, metaflac, vorbiscomment,
// ffmpeg; made by tests/data/make-tagged.sh), legacy GBK bytes included,
// read back as those taggers meant them.
#include "mediainfo/MediaInfo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vireon;

TEST(OtherTaggers, TitleArtistAlbumAndLength) {
    const CodePage gbk("GB18030"), western("windows-1252");
    const struct {
        const char *file;
        QString title, artist, album;
        const CodePage *codePage = nullptr; // GB18030 unless given
    } cases[] = {
        // ID3v2.3 Latin-1 frames and ID3v1 holding GBK bytes (id3lib).
        {"id3lib_gbk.mp3", u"甜蜜蜜"_s, u"邓丽君"_s, u"淡淡幽情"_s},
        {"id3lib_v1_gbk.mp3", u"小城故事"_s, u"邓丽君"_s, u"岛国情歌"_s},
        {"id3lib_v11.mp3", u"Track Eleven"_s, u"Old Tagger"_s, u"Numbered"_s},
        // ID3v2 wins over an ID3v1 that says otherwise; ID3v1 fills the rest.
        {"disagree.mp3", u"新标题"_s, u"新歌手"_s, u"Old Album"_s},
        // mutagen: v2.4 UTF-8, v2.3 UTF-16 with a mark, v2.4 UTF-16BE, a TXXX.
        {"mid3v2_v24.mp3", u"千千阙歌"_s, u"陈慧娴"_s, u"永远是你的朋友"_s},
        {"mutagen_v23_utf16.mp3", u"红豆"_s, u"王菲"_s, u"唱游"_s},
        {"mutagen_v24_utf16be.mp3", u"红豆"_s, u"王菲"_s, u"唱游"_s},
        {"v22.mp3", u"Version Two Two"_s, u"Old Format"_s, u"Three Letters"_s},
        {"v24_unsync_ext_footer.mp3", u"Ÿÿ Unsynced"_s, u"ÿ Band"_s, u"Footer ÿ"_s},
        // Two TIT2 frames: the later one, as our reader has always taken it.
        {"two_tit2.mp3", u"Second Title"_s, u"Two Titles"_s, {}},
        // APEv2 at the end of an MP3, whole where ID3v1 cuts at 30 bytes.
        {"ape_id3v1.mp3", u"A Title Much Longer Than Thirty Bytes"_s, u"Ape Writer"_s, u"追梦人"_s},
        {"ape_only.mp3", u"A Title Much Longer Than Thirty Bytes"_s, u"Ape Writer"_s, u"追梦人"_s},
        // UTF-8 where the formats say so.
        {"metaflac.flac", u"橄榄树"_s, u"齐豫"_s, u"橄榄树"_s},
        {"vorbiscomment.ogg", u"童年"_s, u"罗大佑"_s, u"之乎者也"_s},
        {"mutagen.opus", u"光阴的故事"_s, u"罗大佑"_s, u"之乎者也"_s},
        {"mutagen.m4a", u"Ménage à trois"_s, u"李宗盛"_s, u"Album M4A"_s},
        {"mutagen.wv", u"鲁冰花"_s, u"陈明真"_s, u"Album WV"_s},
        {"mutagen.wma", u"恰似你的温柔"_s, u"蔡琴"_s, u"Album WMA"_s},
        // GBK bytes where UTF-8 belongs; the valid UTF-8 album stays UTF-8.
        {"gbk.flac", u"晴天"_s, u"周杰伦"_s, u"老歌"_s},
        {"gbk.ogg", u"晴天"_s, u"周杰伦"_s, u"老歌"_s},
        {"gbk.opus", u"晴天"_s, u"周杰伦"_s, u"老歌"_s},
        {"gbk.wv", u"鲁冰花"_s, u"陈明真"_s, u"老歌"_s},
        {"id3chunk_gbk.wav", u"夜来香"_s, u"邓丽君"_s, u"Album ID3"_s},
        {"info_gbk.wav", u"葬花"_s, u"陈力"_s, u"Red Chamber"_s},
        // Under a Western code page the same GBK bytes are not Chinese, but
        // valid UTF-8 still is: the code page decodes only what is not UTF-8.
        {"gbk.flac", QString::fromLatin1("\xC7\xE7\xCC\xEC"), QString::fromLatin1("\xD6\xDC\xBD\xDC\xC2\xD7"),
         u"老歌"_s, &western},
        {"gbk.wv", QString::fromLatin1("\xC2\xB3\xB1\xF9\xBB\xA8"),
         QString::fromLatin1("\xB3\xC2\xC3\xF7\xD5\xE6"), u"老歌"_s, &western},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        TrackInfo info{.Path = QStringLiteral(VIREON_GENERATED_DATA "/tagged/") + QString::fromUtf8(c.file)};
        ASSERT_TRUE(ReadMediaInfo(info, c.codePage ? *c.codePage : gbk));
        EXPECT_EQ(info.Title, c.title);
        EXPECT_EQ(info.Artist, c.artist);
        EXPECT_EQ(info.Album, c.album);
        EXPECT_EQ(info.Seconds, 2);
    }
}
