// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace vireon {

// Row numbers travel as 16-bit signed integers, so the playlist holds at most
// this many rows.
constexpr int MaxListRows = 32767;

// What a title, artist or time may hold, in UTF-16 units: far more than any
// tag, and little enough that no text makes the list or the file costly. A
// longer text is cut there (paths have their own limit, MaxPathBytes).
constexpr qsizetype MaxTextFieldChars = 1024;

// One line of the list file: the title, artist, time and path columns of a row.
struct ListRow {
    QString title;
    QString artist;
    QString time;
    QString path;

    bool operator==(const ListRow &) const = default;
};

// Whether a text holds a carriage return or a line feed. A path that does
// names a file the list file cannot keep (it holds a row a line): such
// files never become rows.
bool HasLineBreak(QStringView text);

// What a row may hold so that it stays one line of four fields: carriage
// returns and line feeds become spaces everywhere, double quotes leave the
// title and the artist (a path keeps its quotes; the reader lets them
// through); the title, artist and time are cut at MaxTextFieldChars.
ListRow CleanListRow(ListRow row);
// The same for a row DecodeListFile gave, which holds no line end: the quotes
// alone, without looking for line ends in every field of a long list.
ListRow CleanDecodedRow(ListRow row);

// One line per row: "title","artist","time","path" and CR LF, in the code
// page, nothing after the last line. A line break inside a field is written
// as a space, so no row can ever spill into the next line.
//
// A row the code page cannot hold (a Chinese path under ISO-8859-1) would be
// saved with "?" in place of its characters: then the whole file is written
// as UTF-8 after a byte-order mark, which the reader takes as UTF-8, and
// *why says which row and code page made it so (on stderr when why is null).
// GB18030, the default, holds every character.
QByteArray EncodeListFile(const QList<ListRow> &rows, const CodePage &codePage, QString *why = nullptr);

struct ListFileContent {
    QList<ListRow> rows;
    // False when something was not as this program writes it: bytes that are
    // not text in the file's encoding (a U+FFFD that is text is no damage),
    // a field without quotes or without its closing quote, a line with fewer
    // or more than four fields, rows past maxRows, a NUL (left out), a title,
    // artist or time past MaxTextFieldChars (cut), a path past MaxPathBytes
    // (its row left out). Rewriting such a file could lose what was not read.
    bool whole = true;
};

// Reads what can be read, whatever the bytes. A UTF-8 byte-order mark means
// UTF-8, anything else the code page. A quoted field ends at a double quote
// followed by a comma, a line end or the end of the bytes, so a quote inside
// a path survives; a field never runs past its line; a short line becomes a
// row whose missing fields are empty; empty lines are skipped.
ListFileContent DecodeListFile(QByteArrayView bytes, const CodePage &codePage,
                               qsizetype maxRows = MaxListRows);

} // namespace vireon
