// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an M3U, M3U8 or PLS list: the import never crashes, hangs or
// runs away with memory, and every entry it gives is one a row can hold: a
// clean absolute path or an address, texts on one line without quotes, at
// most the row limit. The file system is not asked (every path is a file).
#include "list/ListExchange.h"
#include "list/PathNames.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const vireon::CodePage codePage;
    static const vireon::FileCheck everyPathIsAFile = [](const QString &) { return true; };
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    constexpr qsizetype MaxEntries = 64;
    const vireon::ImportedList list = vireon::DecodePlaylist(bytes, QStringLiteral("/music/lists/"), codePage,
                                                             MaxEntries, everyPathIsAFile);
    if (list.entries.size() > MaxEntries || list.skipped < 0)
        std::abort();
    for (const vireon::ListRow &e : list.entries) {
        if (e.path.isEmpty())
            std::abort();
        if (!vireon::HasScheme(e.path) && (!e.path.startsWith(u'/') || QDir::cleanPath(e.path) != e.path))
            std::abort();
        for (const QString *text : {&e.title, &e.artist, &e.time, &e.path})
            if (text->contains(u'\r') || text->contains(u'\n'))
                std::abort();
        if (e.title.contains(u'"') || e.artist.contains(u'"'))
            std::abort();
    }
    return 0;
}
