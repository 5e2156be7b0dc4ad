// SPDX-License-Identifier: GPL-3.0-or-later
// The row a file gets when it is added, before it plays: its tags, else its
// name; the length the readers found.
#include "TagBytes.h"

#include "list/MediaRow.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vireon;

TEST(MediaFileRow, TagsElseTheNameAndTheLengthBeforePlaying) {
    const QString data = QStringLiteral(VIREON_GENERATED_DATA "/");
    const struct {
        QString path;
        ListRow row; // path aside
    } cases[] = {
        {data + u"track10s.mp3"_s, {u"Ten Seconds"_s, u"Tester"_s, u"00:10"_s, {}}},
        {data + u"ffmpeg.wma"_s, {u"夜来香"_s, u"李香兰"_s, u"00:01"_s, {}}},
        {data + u"gbk_renamed.wma"_s, {u"甜蜜蜜"_s, u"邓丽君"_s, u"00:10"_s, {}}},
        {data + u"tagged.flac"_s, {u"晴天"_s, u"周杰伦"_s, u"00:01"_s, {}}},
        // Not read: the file's name without its extension.
        {data + u"corrupt.mp3"_s, {u"corrupt"_s, {}, u"00:00"_s, {}}},
        {data + u"tagged.mka"_s, {u"tagged"_s, {}, u"00:00"_s, {}}},
        {u"/nowhere/a.b.mp3"_s, {u"a.b"_s, {}, u"00:00"_s, {}}},
        // Addresses are not read; their title is the decoded last segment.
        {u"http://h/%E6%AD%8C.mp3?id=1"_s, {u"歌"_s, {}, u"00:00"_s, {}}},
    };
    for (const auto &c : cases) {
        ListRow expected = c.row;
        expected.path = c.path;
        EXPECT_EQ(MediaFileRow(c.path, CodePage()), expected) << c.path.toStdString();
    }
}

// Read, but the tags hold no title: the name stands in, as for an untagged
// file; double quotes never reach the list file.
TEST(MediaFileRow, AnEmptyTitleShowsTheFileName) {
    using tagbytes::TempFile;
    const TempFile untagged(u"无题.mp3"_s, tagbytes::Audio() + tagbytes::Zeros(16000));
    bool read = false;
    const ListRow row = MediaFileRow(untagged.path(), CodePage(), &read);
    EXPECT_TRUE(read);
    EXPECT_EQ(row.title, u"无题"_s);
    EXPECT_EQ(row.time, u"00:01"_s);
    const TempFile quoted(u"a \"b\".mp3"_s, tagbytes::Audio());
    EXPECT_EQ(MediaFileRow(quoted.path(), CodePage()).title, u"a b"_s);
}
