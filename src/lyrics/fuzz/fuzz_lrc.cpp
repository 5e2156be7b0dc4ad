// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an LRC file: reading never crashes, hangs or runs away with
// memory; the lines come out sorted and within the caps (texts, lines, lines
// of one time, tags), the store finds a line for every time of the file, and
// what the editor saves reads back as the same lines.
#include "lyrics/LrcCodec.h"
#include "lyrics/LyricStore.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const vireon::CodePage codePage;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const vireon::LrcLyrics lyrics = vireon::DecodeLrc(bytes, codePage);
    for (qsizetype i = 1; i < lyrics.lines.size(); ++i)
        if (lyrics.lines[i - 1].timeMs > lyrics.lines[i].timeMs)
            std::abort();
    if (lyrics.lines.size() > vireon::kMaxLrcLines || lyrics.tags.size() > vireon::kMaxLrcInfoTags)
        std::abort();
    for (qsizetype i = 0, sameTime = 0; i < lyrics.lines.size(); ++i) {
        sameTime = i > 0 && lyrics.lines[i - 1].timeMs == lyrics.lines[i].timeMs ? sameTime + 1 : 1;
        if (sameTime > vireon::kMaxLrcLinesPerTime || lyrics.lines[i].text.size() > vireon::kMaxLrcTextChars)
            std::abort();
    }
    vireon::LyricStore store;
    store.load(lyrics);
    for (const vireon::LrcLine &line : lyrics.lines) {
        const int index = store.indexAt(line.timeMs);
        if (index < vireon::LyricStore::kLeadEntries || store.entry(index).timeMs != line.timeMs)
            std::abort();
        if (!store.displayText(index).contains(line.text))
            std::abort();
    }
    if (!lyrics.lines.isEmpty()) {
        const int i = store.indexAt(lyrics.lines.last().timeMs);
        const vireon::LyricPage page = vireon::PageAround(store, i);
        if (page.centreLine < 12)
            std::abort();
    }
    // Saved by the editor and read again: the same lines. Not for a text
    // that held bytes that were no text to begin with, nor for one whose
    // code-page bytes happen to be valid UTF-8 too (short texts can be), nor
    // for one the caps cut (what is left out differs).
    const QString text = vireon::LrcEditorText(bytes, codePage);
    const QByteArray saved = vireon::EncodeLrcText(text, codePage);
    bool ascii = true;
    for (char c : saved)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!lyrics.capped() && !text.contains(QChar::ReplacementCharacter) &&
        (ascii || !vireon::IsStrictUtf8(saved))) {
        const vireon::LrcLyrics again = vireon::DecodeLrc(saved, codePage);
        if (again.lines != lyrics.lines)
            std::abort();
    }
    return 0;
}
