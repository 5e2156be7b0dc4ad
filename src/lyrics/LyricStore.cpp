// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyrics/LyricStore.h"

#include <algorithm>
#include <cmath>

namespace vireon {

// Holds the lyric entries of a track and moves the current and top entry along with the playing
// clock. A load fills the store behind blank lead entries; after that LyricStep() for timed
// lyrics, or PlainStep() for words without times, turns a clock into an entry index and makes it
// current through MakeCurrent(). Changes of the top entry raise scrolled(), and PageAround()
// renders the text around a centre entry.
QString LyricStore::displayText(int index) const {
    if (index < 0 || index >= m_entries.size())
        return QString();
    return m_entries[index].text;
}

void LyricStore::clear() {
    m_entries.clear();
    m_plain = false;
    m_current = -1;
    m_top = 0;
}

void LyricStore::load(const LrcLyrics &lyrics) {
    clear();
    for (int i = 0; i < kLeadEntries; ++i)
        m_entries.append({0, QString(), true});
    for (const LrcLine &line : lyrics.lines) {
        LyricEntry &last = m_entries.last();
        // Lead entries also have time 0, so without the lead test a first line at 0 would be
        // joined to a blank. Just the last entry is compared: lines of equal time must be adjacent
        // to share one.
        if (!last.lead && last.timeMs == line.timeMs)
            last.text += u'\n' + line.text;
        else
            m_entries.append({line.timeMs, line.text, false});
    }
}

void LyricStore::loadPlain(const QStringList &lines) {
    clear();
    for (int i = 0; i < kLeadEntries; ++i)
        m_entries.append({0, QString(), true});
    for (const QString &line : lines)
        m_entries.append({0, line, false});
    m_plain = true;
}

void LyricStore::setCurrentIndex(int index) {
    m_current = index;
    setTopIndex(index);
}

void LyricStore::setTopIndex(int index) {
    if (m_top == index)
        return;
    // Set before the signal, so a slot that reads topIndex() gets the new value.
    m_top = index;
    Q_EMIT scrolled();
}

int LyricStore::indexAt(qint64 clockMs) const {
    if (m_plain || m_entries.size() <= kLeadEntries)
        return -1;
    const auto first = m_entries.begin() + kLeadEntries;
    // The binary search needs times in ascending order. With entries 5 and 6 at 1000 and 2000 ms,
    // clock 2000 gives 6, 1999 gives 5 and 999 gives -1.
    const auto after = std::upper_bound(first, m_entries.end(), clockMs,
                                        [](qint64 ms, const LyricEntry &e) { return ms < e.timeMs; });
    return after == first ? -1 : int(after - m_entries.begin()) - 1;
}

std::optional<qint64> LyricStore::nextTimeAfter(qint64 clockMs) const {
    if (m_plain)
        return std::nullopt;
    const int i = indexAt(clockMs);
    const int next = i < 0 ? kLeadEntries : i + 1;
    if (next >= m_entries.size())
        return std::nullopt;
    return m_entries[next].timeMs;
}

LyricPage PageAround(const LyricStore &store, int centre) {
    LyricPage page;
    int line = 0;
    for (int k = centre - 4; k <= centre + 5; ++k) {
        if (k == centre)
            page.centreLine = line;
        const QString text = store.displayText(k);
        const int lines = int(text.count(u'\n')) + 1;
        const int breaks = std::max(3, lines + 1) - (lines - 1);
        page.text += text;
        page.text += QString(breaks, u'\n');
        line += lines - 1 + breaks;
    }
    return page;
}

// Down, so that no line shows before its time; the small margin keeps a
// clock that is a line's time in decimal (12.8) from landing a hair below.
qint64 ClockMs(double seconds) {
    // Clamped well inside 64 bits: converting a double beyond them is undefined.
    constexpr double kLimitMs = 1e15;
    if (!std::isfinite(seconds))
        return 0;
    return qint64(std::clamp(std::floor(seconds * 1000.0 + 1e-6), -kLimitMs, kLimitMs));
}

namespace {
std::optional<QString> MakeCurrent(LyricStore &store, int i) {
    if (i < 0 || i == store.currentIndex())
        return std::nullopt;
    store.setCurrentIndex(i);
    // setCurrentIndex() has just put the entry itself on top; this second move leaves three
    // entries above it, so one step can raise scrolled() twice.
    if (i >= 4)
        store.setTopIndex(i - 3);
    return store.displayText(i);
}
} // namespace

std::optional<QString> PlainStep(LyricStore &store, double clockSeconds, double durationSeconds) {
    const int lines = store.count() - LyricStore::kLeadEntries;
    if (!store.isPlain() || lines <= 0 || !std::isfinite(clockSeconds) || !std::isfinite(durationSeconds) ||
        durationSeconds <= 0)
        return std::nullopt;
    const double share = std::clamp(clockSeconds / durationSeconds, 0.0, 1.0);
    const int line = std::min(lines - 1, int(share * lines));
    return MakeCurrent(store, LyricStore::kLeadEntries + line);
}

std::optional<QString> LyricStep(LyricStore &store, double clockSeconds) {
    return MakeCurrent(store, store.indexAt(ClockMs(clockSeconds)));
}

} // namespace vireon
