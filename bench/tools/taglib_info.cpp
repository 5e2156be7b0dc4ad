// SPDX-License-Identifier: GPL-3.0-or-later
// The peer of `vireon-cli info` for the whole-process comparison: TagLib reads
// title, artist, album, year and the length (audio properties, read the fast
// way, as vireon-cli info gives the length too) of each file, and the process
// prints them, one block per file.
//   taglib_info FILE...
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <cstdio>

int main(int argc, char **argv) {
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const TagLib::FileRef ref(argv[i], true, TagLib::AudioProperties::Fast);
        std::printf("%s\n", argv[i]);
        if (ref.isNull() || !ref.tag()) {
            std::printf("  Result:     false\n");
            ++failed;
            continue;
        }
        const TagLib::Tag *tag = ref.tag();
        const int seconds = ref.audioProperties() ? ref.audioProperties()->lengthInSeconds() : 0;
        std::printf("  Title:      %s\n  Artist:     %s\n  Album:      %s\n  Year:       %u\n"
                    "  Length:     %02d:%02d\n",
                    tag->title().toCString(true), tag->artist().toCString(true), tag->album().toCString(true),
                    tag->year(), seconds / 60, seconds % 60);
    }
    return failed ? 1 : 0;
}
