// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"

#include <QString>
#include <QUrl>

namespace vireon {

// The result page and the lyrics it links to are capped.
inline constexpr qint64 kMaxResultPageBytes = 2 * 1024 * 1024;
inline constexpr qint64 kMaxDownloadedLrcBytes = 1024 * 1024;

// The lyric search service's request for a song:
// http://HOST/m?f=ms&rn=10&tn=baidump3lyric&ct=150994944&word=SONG%20&lm=-1
// with the song name percent-encoded in the code page, as the service
// expects. Invalid when host is empty or no host.
QUrl LyricSearchUrl(const QString &host, const QString &songName, const CodePage &codePage);

// The first line of the page (lines end at CR, CR LF or LF) that contains
// "lrc"; a null string when none does.
QString FirstLrcLine(QStringView page);

// The link of a result line: from its last "href=" (and the quote after it)
// up to and including its last ".lrc". "" when the line has no such link or
// the link is not an absolute http or https address.
QString CutLrcLink(QStringView line);

// The whole cut, on the bytes of a saved result page.
QString LrcLinkFromPage(QByteArrayView page, const CodePage &codePage);

} // namespace vireon
