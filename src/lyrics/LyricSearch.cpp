// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyrics/LyricSearch.h"

namespace vireon {

// Builds the search request for a song and cuts a lyric link out of the page that answers it. The
// page's bytes are decoded, its first line holding "lrc" is picked and the link is cut from that
// line; when the cut fails, no later line is tried. Nothing is kept between calls, and failure
// comes back as an invalid URL or an empty string.
QUrl LyricSearchUrl(const QString &host, const QString &songName, const CodePage &codePage) {
    const QString h = host.trimmed();
    if (h.isEmpty())
        return QUrl();
    const QByteArray word = codePage.encode(songName).toPercentEncoding();
    const QByteArray text =
        "http://" + h.toUtf8() + "/m?f=ms&rn=10&tn=baidump3lyric&ct=150994944&word=" + word + "%20&lm=-1";
    QUrl url = QUrl::fromEncoded(text, QUrl::StrictMode);
    // A host setting that carries a path, a user or a query is no host.
    if (!url.isValid() || url.host().isEmpty() || url.path() != u"/m" || !url.userInfo().isEmpty())
        return QUrl();
    return url;
}

QString FirstLrcLine(QStringView page) {
    qsizetype start = 0;
    const qsizetype n = page.size();
    // Runs one step past the end, so that a last line without a line break is tested too.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && page[i] != u'\r' && page[i] != u'\n')
            continue;
        const QStringView line = page.sliced(start, i - start);
        if (line.contains(u"lrc"))
            return line.toString();
        start = i + 1;
    }
    return QString();
}

QString CutLrcLink(QStringView line) {
    const qsizetype h = line.lastIndexOf(u"href=");
    const qsizetype e = line.lastIndexOf(u".lrc");
    if (h < 0 || e < 0)
        return QString();
    qsizetype start = h + 5;
    if (start < line.size() && (line[start] == u'"' || line[start] == u'\''))
        ++start;
    const qsizetype end = e + 4;
    // The two searches are independent, so the last ".lrc" may stand before the last "href=": in
    // ".lrc href=" end is 4 and start is 10.
    if (end <= start)
        return QString();
    const QString link = line.sliced(start, end - start).toString();
    // A space, quote or angle bracket means the cut ran past the end of the attribute into other
    // markup.
    for (QChar c : link)
        if (c.isSpace() || c == u'"' || c == u'\'' || c == u'<' || c == u'>')
            return QString();
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return QString();
    return link;
}

QString LrcLinkFromPage(QByteArrayView page, const CodePage &codePage) {
    const QString line = FirstLrcLine(codePage.decodeSniffed(page));
    return line.isNull() ? QString() : CutLrcLink(line);
}

} // namespace vireon
