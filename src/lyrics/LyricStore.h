// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lyrics/LrcCodec.h"

#include <QList>
#include <QObject>
#include <optional>

namespace vireon {

// One entry of the lyric line store: a time and the lines that begin then
// (an original and its translation share a time), joined by "\n".
struct LyricEntry {
    qint64 timeMs = 0;
    QString text;
    bool lead = false; // one of the blank entries in front of a file's lines
};

// The lyric line store: the entries of the playing track's lyrics, a current
// entry and the top entry of its one-entry view. Whenever the view scrolls
// (the top entry changes), scrolled() is raised and the window redraws the
// lines around the current entry.
class LyricStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kLeadEntries = 5;
    static constexpr int kPageEntries = 10;

    using QObject::QObject;

    bool isEmpty() const { return m_entries.isEmpty(); }
    int count() const { return int(m_entries.size()); }
    const LyricEntry &entry(int index) const { return m_entries[index]; }
    // The text an entry shows; "" for a lead entry or an index past either end.
    QString displayText(int index) const;

    // Empties the store; no entry is current.
    void clear();
    // Replaces what the store holds by the five lead entries and the lines of
    // one file, lines of equal time in one entry.
    void load(const LrcLyrics &lyrics);
    // The same for words without times: one entry a line, matched to no
    // time (see PlainStep).
    void loadPlain(const QStringList &lines);
    bool isPlain() const { return m_plain; }

    int currentIndex() const { return m_current; }
    int topIndex() const { return m_top; }
    // Making an entry current also brings it into the one-entry view.
    void setCurrentIndex(int index);
    void setTopIndex(int index);

    // The entry of the latest time not later than clockMs; -1 before the first.
    int indexAt(qint64 clockMs) const;
    // The first time later than clockMs at which another entry begins.
    std::optional<qint64> nextTimeAfter(qint64 clockMs) const;

Q_SIGNALS:
    void scrolled();

private:
    QList<LyricEntry> m_entries;
    bool m_plain = false;
    int m_current = -1;
    int m_top = 0;
};

// The text of the ten entries around a centre entry (four above it, five
// below), each followed by enough line breaks to take three lines; an entry
// of two lines takes three lines too, so the centre line stays in its place.
// Entries past either end are blank. centreLine: the line the centre entry
// starts on.
struct LyricPage {
    QString text;
    int centreLine = 0;
};
LyricPage PageAround(const LyricStore &store, int centre);

// The lyric step at a clock (playing position plus offset, seconds): makes
// the entry of that time current and scrolls the view so that it stands
// fourth from the top. Returns the entry's text when another entry became
// current; nothing before the first line or when the entry stays the same.
std::optional<QString> LyricStep(LyricStore &store, double clockSeconds);

// The step for words without times: the track's length shared evenly among
// the lines, so the view moves through them as the track plays. Returns the
// line's text when another line became current.
std::optional<QString> PlainStep(LyricStore &store, double clockSeconds, double durationSeconds);

// Seconds to whole milliseconds, rounded down; not a number gives 0, and the
// result stays within ±10^15 (some 31,000 years).
qint64 ClockMs(double seconds);

} // namespace vireon
