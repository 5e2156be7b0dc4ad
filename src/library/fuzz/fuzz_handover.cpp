// SPDX-License-Identifier: GPL-3.0-or-later
// Any text a page's hand-over DIV may hold: the splitter and the song check
// must neither crash, hang nor allocate without bound, and what they give
// must hold together.
#include "library/HandOver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList fields = vireon::SplitHandOver(text);
    if (fields.isEmpty() || fields.size() > 4)
        std::abort();
    qsizetype length = 0;
    for (const QString &field : fields)
        length += field.size();
    if (length > text.size())
        std::abort();
    if (const auto song = vireon::ParseHandOver(text)) {
        if (fields.size() < 3 || song->address != fields[2] || !vireon::IsWebAddress(song->address))
            std::abort();
        if (song->playNow != (fields.size() == 4 && fields[3] == u"true"))
            std::abort();
    }
    return 0;
}
