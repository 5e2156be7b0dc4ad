// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/PathNames.h"

#include <gtest/gtest.h>

namespace vireon {
namespace {

struct PathCase {
    const char *text;
    const char *fileName;
    const char *folder;
};

TEST(PathNames, FileNameAndFolderOfPathsAndAddresses) {
    const PathCase cases[] = {
        {"/music/song.mp3", "song.mp3", "/music/"},
        {"http://host/a/song.mp3", "song.mp3", ""},
        // "/" is the separator whatever the case of the scheme.
        {"HTTP://HOST/A/SONG.MP3", "SONG.MP3", ""},
        {"mms://host/live.asf", "live.asf", ""},
        {"https://host.example.com/play?id=3.5", "play?id=3.5", ""},
        {"file:///music/a.mp3", "a.mp3", ""},
        // The whole last component, also where a short folder would have cut it.
        {"x/a.mp3", "a.mp3", "x/"},
        {"/song.mp3", "song.mp3", "/"},
        {"song.mp3", "song.mp3", ""},
        {"/music/七里香.wma", "七里香.wma", "/music/"},
        // A "." in a folder or host name only: the last component is still the name.
        {"/music.d/readme", "readme", "/music.d/"},
        {"http://host.com/stream", "stream", ""},
        // No "." at all: the text as it is.
        {"/music/readme", "/music/readme", "/music/"},
        {"song", "song", ""},
        {"", "", ""},
        // Nothing after the last "/": the text as it is, never an empty title.
        {"http://host.com/", "http://host.com/", ""},
        {"/music/a.b/", "/music/a.b/", "/music/a.b/"},
        // Not a scheme: a drive letter, a colon inside a name.
        {"C:/music/a.mp3", "a.mp3", "C:/music/"},
        {"/m/a: live.mp3", "a: live.mp3", "/m/"},
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FileNameOf(text), QString::fromUtf8(c.fileName));
        EXPECT_EQ(FolderOf(text), QString::fromUtf8(c.folder));
    }
}

} // namespace
} // namespace vireon
