// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace vireon {

struct LrcLine {
    qint64 timeMs = 0; // when the line begins, the file's offset applied
    QString text;
    bool operator==(const LrcLine &) const = default;
};

struct LrcLyrics {
    // Sorted by time; lines of equal time keep their order in the file.
    QList<LrcLine> lines;
    // [offset:n] in milliseconds; positive shows the lines earlier.
    qint64 offsetMs = 0;
    // The tags without a time ([ti:], [ar:], ...), name and value, in file order.
    QList<QPair<QString, QString>> tags;
    // What the caps below left out: lines and tags beyond them, and texts cut.
    qsizetype droppedLines = 0;
    qsizetype droppedTags = 0;
    qsizetype cutTexts = 0;
    bool capped() const { return droppedLines > 0 || droppedTags > 0 || cutTexts > 0; }
};

// Every LRC file read is capped: anything longer is no lyrics file.
inline constexpr qsizetype kMaxLrcBytes = 4 * 1024 * 1024;

// What a file may cost the window is bounded whatever it holds. A lyric text
// longer than this is cut (an ellipsis marks the cut): the text boxes lay out
// one unbreakable line in time that grows faster than its length.
inline constexpr qsizetype kMaxLrcTextChars = 200;
// Lines kept of one file (a three-hour mix has a few thousand), and of one
// time (an original, its reading and its translations); the rest is dropped.
inline constexpr qsizetype kMaxLrcLines = 10000;
inline constexpr qsizetype kMaxLrcLinesPerTime = 4;
// Tags without a time kept of one file.
inline constexpr qsizetype kMaxLrcInfoTags = 100;

// The time of a tag's inside ("01:23.45"): minutes, ":", one or two digits of
// seconds, then optionally "." or ":" and one to three digits of fraction
// ("[mm:ss:xx]" writes centiseconds after a colon). Nothing else is a time.
std::optional<qint64> LrcTagTime(QStringView inside);

// Each line (ended by CR, CR LF or LF) begins with any number of bracketed
// tags; the text after the last of them is the lyric. Every time tag makes a
// line; other tags make none. The caps above hold; what they left out is
// counted in the result.
LrcLyrics ParseLrc(QStringView text);

// Words without times, one line each (ended by CR, CR LF or LF), blanks
// around them dropped; capped as LRC lines are.
QStringList PlainLyricLines(QStringView text);

// A file of lyrics as the program keeps what it fetched: UTF-8 with a
// byte-order mark (so every reader takes it as UTF-8), lines ended by CR LF.
QByteArray KeptLyricsBytes(QStringView text);

// The bytes of a file: a byte-order mark or strictly valid UTF-8 is UTF-8,
// anything else the code page.
LrcLyrics DecodeLrc(QByteArrayView bytes, const CodePage &codePage);

// "[mm:ss.xx]" for a playing position, to the nearest hundredth:
// 83.456 -> [01:23.46], 59.996 -> [01:00.00]. Minutes do not wrap.
QString LrcStamp(double seconds);

// The editor's text as a file: every line ended by CR LF, one more CR LF at
// the end, in the code page. A text the code page cannot hold is written as
// UTF-8 with a byte-order mark instead, so nothing typed is lost.
QByteArray EncodeLrcText(const QString &text, const CodePage &codePage);

// The file's text for the editor: its line ends made "\n".
QString LrcEditorText(QByteArrayView bytes, const CodePage &codePage);

} // namespace vireon
