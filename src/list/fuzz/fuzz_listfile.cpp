// Any bytes as a list file: reading never crashes, hangs or runs away with
// memory, and what was read is written and read back unchanged (one row a
// line, whatever the fields hold).
#include "list/ListFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const vireon::CodePage codePage;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const vireon::ListFileContent content = vireon::DecodeListFile(bytes, codePage);
    if (content.rows.size() > vireon::MaxListRows)
        std::abort();
    const vireon::ListFileContent again =
        vireon::DecodeListFile(vireon::EncodeListFile(content.rows, codePage), codePage);
    if (again.rows != content.rows)
        std::abort();
    // Written by this program, it is whole unless it holds text that was not
    // text to begin with.
    bool replaced = false;
    for (const vireon::ListRow &r : content.rows)
        for (const QString *f : {&r.title, &r.artist, &r.time, &r.path})
            replaced = replaced || f->contains(QChar::ReplacementCharacter);
    if (again.whole == replaced)
        std::abort();
    return 0;
}
