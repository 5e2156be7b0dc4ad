// SPDX-License-Identifier: GPL-3.0-or-later
// Our FLAC reader on files built byte by byte: the length and rates as users
// have always seen them, the comments as taggers meant them, the picture a
// notification shows, and damaged metadata.
#include "TagBytes.h"

#include "mediainfo/ByteReader.h"
#include "mediainfo/FlacInfo.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vireon;
using namespace tagbytes;

namespace {

// A metadata block; size overrides the length its header declares.
QByteArray Block(int type, const QByteArray &body, bool last = false, qint64 size = -1) {
    const quint32 n = quint32(size < 0 ? body.size() : size);
    return QByteArray(1, char((last ? 0x80 : 0) | type)) + char(n >> 16) + char(n >> 8) + char(n) + body;
}

QByteArray StreamInfo(quint32 rate, quint64 frames, bool last = false) {
    // Block sizes and frame sizes, then rate (20 bits), channels - 1 (3),
    // bits - 1 (5) and frames (36), then the MD5 of the audio.
    QByteArray body(10, '\0');
    body += Be32Bytes(rate << 12 | 1u << 9 | 15u << 4 | quint32(frames >> 32));
    body += Be32Bytes(quint32(frames));
    body += QByteArray(16, '\0');
    return Block(0, body, last);
}

QByteArray Comments(const QList<QByteArray> &entries, bool last = false) {
    return Block(4, XiphComments(entries), last);
}

// The PICTURE structure; dataSize overrides the length it declares.
QByteArray Picture(quint32 type, const QByteArray &mime, const QByteArray &data, qint64 dataSize = -1) {
    return Be32Bytes(type) + Be32Bytes(quint32(mime.size())) + mime + Be32Bytes(4) + "desc" + Be32Bytes(1) +
           Be32Bytes(1) + Be32Bytes(24) + Be32Bytes(0) +
           Be32Bytes(quint32(dataSize < 0 ? data.size() : dataSize)) + data;
}

QByteArray Flac(const QByteArray &blocks, const QByteArray &audio = QByteArray(4000, 'a')) {
    return "fLaC" + blocks + audio;
}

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
             Flac(StreamInfo(44100, 3 * 44100) +
                      Comments({"TITLE=Title", "artist=Artist", "Album=Album"}, true),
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
             Flac(StreamInfo(48000, 47976, true), QByteArray(12561, 'a')),
             true,
             {.BitRate = u"101Kbps"_s, .SampleRate = u"48KHz"_s, .Seconds = 1}},
            // It is no audio either, and it fills what the comments lack.
            {"an ID3v1 block after the audio",
             Flac(StreamInfo(44100, 44100) + Comments({"TITLE=Comment Title"}, true),
                  QByteArray(2500, 'a') + Id3v1("V1 Title", Gbk(u"周杰伦"_s), {}, "1999")),
             true,
             {.Title = u"Comment Title"_s,
              .Artist = u"周杰伦"_s,
              .Year = u"1999"_s,
              .BitRate = u"20Kbps"_s,
              .SampleRate = k44,
              .Seconds = 1}},
            {"the audio counted after the last block only",
             Flac(StreamInfo(44100, 44100) + Block(1, QByteArray(3000, '\0'), true), QByteArray(2500, 'a')),
             true,
             {.BitRate = u"20Kbps"_s, .SampleRate = k44, .Seconds = 1}},
            {"a leading ID3v2 tag with a footer",
             id3Footer + Flac(StreamInfo(44100, 44100) + Comments({"TITLE=晴天", "ALBUM=叶惠美"}, true),
                              QByteArray(2500, 'a')),
             true,
             {.Title = u"晴天"_s,
              .Artist = u"ID3 Artist"_s,
              .Album = u"叶惠美"_s,
              .BitRate = u"20Kbps"_s,
              .SampleRate = k44,
              .Seconds = 1}},
            {"GBK bytes through the code page, UTF-8 as UTF-8",
             Flac(StreamInfo(44100, 44100) +
                  Comments({"TITLE=" + Gbk(u"晴天"_s), "ARTIST=" + Gbk(u"周杰伦"_s), "ALBUM=老歌"}, true)),
             true,
             {.Title = u"晴天"_s,
              .Artist = u"周杰伦"_s,
              .Album = u"老歌"_s,
              .BitRate = u"32Kbps"_s,
              .SampleRate = k44,
              .Seconds = 1}},
            {"several values of a key, the first date",
             Flac(StreamInfo(44100, 44100) + Comments({"TITLE=One", "title=Two", "ARTIST=A",
                                                       "DATE=2001-05-01", "DATE=1999", "YEAR=1988"},
                                                      true),
                  {}),
             true,
             {.Title = u"One Two"_s, .Artist = u"A"_s, .Year = u"2001"_s, .SampleRate = k44, .Seconds = 1}},
            {"YEAR where there is no DATE",
             Flac(Comments({"YEAR= 1988x"}, true), {}),
             true,
             {.Year = u"1988"_s}},
            {"a date that is no year", Flac(Comments({"DATE=-5", "YEAR=1988"}, true), {}), true, {}},
            {"a date of letters", Flac(Comments({"DATE=May 2001"}, true), {}), true, {}},
            // The texts are the file's; the length and rates stay as given.
            {"no STREAMINFO",
             Flac(Comments({"TITLE=T"}, true)),
             true,
             {.Title = u"T"_s, .BitRate = given.BitRate, .SampleRate = given.SampleRate, .Seconds = 7},
             given},
            {"zero frames",
             Flac(StreamInfo(44100, 0, true)),
             true,
             {.BitRate = given.BitRate, .SampleRate = given.SampleRate, .Seconds = 7},
             given},
            {"zero rate",
             Flac(StreamInfo(0, 44100, true)),
             true,
             {.BitRate = given.BitRate, .SampleRate = given.SampleRate, .Seconds = 7},
             given},
            // A block past the end ends the walk: what came before counts,
            // but there is no audio to measure.
            {"a truncated block",
             Flac(StreamInfo(44100, 44100) + Comments({"TITLE=T"}) +
                      Block(6, QByteArray(100, 'p'), true, 5000),
                  {}),
             true,
             {.Title = u"T"_s, .BitRate = given.BitRate, .SampleRate = k44, .Seconds = 1},
             given},
            {"a truncated comment block",
             Flac(StreamInfo(44100, 44100) + Comments({"TITLE=T"}, true).chopped(2), {}),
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

TEST(FlacInfo, ThePictureShown) {
    const QByteArray back = Picture(4, "image/png", "\x89PNG back");
    const QByteArray front = Picture(3, "image/jpeg", "\xFF\xD8 front");
    const QByteArray other = Picture(0, "image/gif", "GIF89a");
    const auto inComment = [](const QByteArray &picture) {
        return "METADATA_BLOCK_PICTURE=" + picture.toBase64();
    };
    const struct {
        const char *what;
        QByteArray blocks;
        QByteArray data;
        QString mimeType;
    } cases[] = {
        {"the front cover over an earlier back cover",
         Block(6, other) + Block(6, back) + Block(6, front) + Block(6, back, true), "\xFF\xD8 front",
         u"image/jpeg"_s},
        {"else the first", Block(6, back) + Block(6, other, true), "\x89PNG back", u"image/png"_s},
        {"an empty picture is none", Block(6, Picture(3, "image/png", {})) + Block(6, back, true),
         "\x89PNG back", u"image/png"_s},
        {"a damaged picture is none",
         Block(6, Picture(3, "image/png", "short", 1000)) +
             Block(6, Picture(3, "image/png", "x").chopped(20)) + Block(6, back, true),
         "\x89PNG back", u"image/png"_s},
        {"a picture in the comments", Comments({"TITLE=T", inComment(back), inComment(front)}, true),
         "\xFF\xD8 front", u"image/jpeg"_s},
        {"the comments' picture that is not base64 is none",
         Comments({"METADATA_BLOCK_PICTURE=*not base64*", inComment(back)}, true), "\x89PNG back",
         u"image/png"_s},
        {"a PICTURE block before the comments' picture", Comments({inComment(front)}) + Block(6, other, true),
         "GIF89a", u"image/gif"_s},
        {"no picture", Comments({"TITLE=T"}, true), {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = Flac(StreamInfo(44100, 44100) + c.blocks);
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ByteReader reader(buffer);
        TrackInfo info;
        CoverPicture cover;
        ASSERT_TRUE(ReadFlacInfo(reader, info, CodePage(), &cover));
        EXPECT_EQ(cover.data, c.data);
        EXPECT_EQ(cover.mimeType, c.mimeType);
    }
}
