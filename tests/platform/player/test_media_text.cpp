/*
 * Checks in one table how MediaNameOf() picks a name from an address and a title.
 */
#include "platform/player/MediaText.h"

#include <gtest/gtest.h>

namespace vireon {
namespace {

TEST(MediaNameOf, IsTheTitleElseTheFileNameWithoutItsExtension) {
    // A blank title counts as none, only the last extension goes, a leading dot starts no
    // extension, and an address without a file name stays whole.
    const struct {
        const char *url, *title, *name;
    } cases[] = {
        {"/music/a.mp3", "夜来香", "夜来香"},
        {"/music/月亮代表我的心.mp3", "", "月亮代表我的心"},
        {"/music/a.b.mp3", "", "a.b"},
        {"/music/a.mp3", "  ", "a"},
        {"/music/noext", "", "noext"},
        {"/music/.hidden", "", ".hidden"},
        {"http://host/dir/song.wma?id=3#x", "", "song"},
        {"http://host/", "", "http://host/"},
        {"", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MediaNameOf(QString::fromUtf8(c.url), QString::fromUtf8(c.title)),
                  QString::fromUtf8(c.name))
            << c.url;
}

} // namespace
} // namespace vireon
