// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Written by this program, it is whole: a U+FFFD that stands in for
    // bytes that were not text is text now, what was capped stays within
    // the caps, and the NULs are gone.
    if (!again.whole)
        std::abort();
    return 0;
}
