// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a lyric search result page: the cut never crashes or hangs,
// and what it gives is an absolute http or https address ending in ".lrc"
// that stood in the page's first line holding "lrc".
#include "lyrics/LyricSearch.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const vireon::CodePage codePage;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString link = vireon::LrcLinkFromPage(bytes, codePage);
    if (link.isEmpty())
        return 0;
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || !link.endsWith(u".lrc"))
        std::abort();
    if (!vireon::FirstLrcLine(codePage.decodeSniffed(bytes)).contains(link))
        std::abort();
    return 0;
}
