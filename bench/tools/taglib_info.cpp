// The peer of `vireon-cli info` for the whole-process comparison: TagLib reads
// title, artist, album and year of each file (no audio properties) and the
// process prints them, one block per file.
//   taglib_info FILE...
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <cstdio>

int main(int argc, char **argv) {
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const TagLib::FileRef ref(argv[i], false);
        std::printf("%s\n", argv[i]);
        if (ref.isNull() || !ref.tag()) {
            std::printf("  Result:     false\n");
            ++failed;
            continue;
        }
        const TagLib::Tag *tag = ref.tag();
        std::printf("  Title:      %s\n  Artist:     %s\n  Album:      %s\n  Year:       %u\n",
                    tag->title().toCString(true), tag->artist().toCString(true), tag->album().toCString(true),
                    tag->year());
    }
    return failed ? 1 : 0;
}
