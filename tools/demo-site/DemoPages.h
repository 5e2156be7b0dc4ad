// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vireon::demo {

struct PageSong {
    QString title, singer;
    int seconds = 0;
    QString address;
};

// A library page: the search form, a heading and a row per song with its
// "添加" and "播放" buttons, which hand the song over through the page's DIV.
QString LibraryPage(const QString &heading, const QList<PageSong> &songs, const QString &query);

// The lyric service's result page; link empty: nothing found.
QString LyricResultPage(const QString &word, const QString &link);

// An LRC file with the lines spread over the song.
QString LrcText(const QString &title, const QString &singer, int seconds, const QStringList &lines);

} // namespace vireon::demo
