// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoPages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vireon::demo {

namespace {

// Builds the texts the demo site serves, two HTML pages and an LRC file, from the values passed
// in, without reading files or keeping state. LibraryPage writes each song twice, as a table row
// and as an entry of the script's songs array, and the row's index joins the two. A button click
// makes handOver queue "title<>singer<>address<>flag", and pump moves one such text at a time into
// the hidden DIV once the DIV is empty. The same time format serves the table's length column and
// the LRC stamps.
QString Clock(double seconds) {
    // The fraction is cut off, not rounded, so 125.9 gives "02:05". LrcText relies on this when it
    // adds the hundredths itself.
    const int whole = int(seconds);
    // Minutes are not carried into hours: 3725 seconds give "62:05".
    return QStringLiteral("%1:%2")
        .arg(whole / 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

constexpr char16_t kStyle[] = uR"(
body { font-family: "WenQuanYi Micro Hei", sans-serif; margin: 0; color: #4c618f; background: #f1f9fc; font-size: 13px; }
header { background: linear-gradient(#3a6ea5, #27507d); color: #fff; padding: 10px 16px; display: flex; align-items: center; gap: 16px; }
header h1 { font-size: 18px; margin: 0; font-weight: normal; letter-spacing: 2px; }
form { display: flex; gap: 6px; }
input[type=text] { width: 240px; padding: 4px 8px; border: 1px solid #90b6d0; border-radius: 4px; background: #bfddf5; }
button { border: 1px solid #90b6d0; border-radius: 4px; background: linear-gradient(#ffffff, #d6e8f4); color: #27507d; padding: 3px 10px; cursor: pointer; }
button.play { background: linear-gradient(#e9fbe9, #bfe8c6); color: #1f6b34; border-color: #8cc79a; }
main { padding: 12px 16px; }
h2 { font-size: 15px; margin: 4px 0 10px; }
table { border-collapse: collapse; width: 100%; background: #fff; }
th { text-align: left; background: #dcecf7; padding: 6px 8px; border-bottom: 1px solid #90b6d0; }
td { padding: 6px 8px; border-bottom: 1px solid #bad6e5; }
tr:nth-child(even) td { background: #f1f9fc; }
#note { margin-top: 10px; color: #1f6b34; min-height: 1.4em; }
)";

// The page hands songs over one at a time: the DIV holds one song until the
// player has taken it (emptied it), then the next waiting one goes in.
constexpr char16_t kScript[] = uR"(
var waiting = [];
function handOver(i, play) {
  var s = songs[i];
  waiting.push([s.title, s.singer, s.address, play ? 'true' : 'false'].join('<>'));
  document.getElementById('note').textContent = (play ? '播放：' : '添加：') + s.title + ' - ' + s.singer;
  pump();
}
function pump() {
  var div = document.getElementById('handover');
  if (waiting.length && div.textContent === '') div.textContent = waiting.shift();
}
setInterval(pump, 250);
)";

// Also turns double quotes into entities, which lets the result stand inside the double-quoted
// value and href attributes below.
QString Escaped(const QString &text) { return text.toHtmlEscaped(); }

} // namespace

// The query is written back into the search box, so a result page shows what was searched for; an
// empty one leaves the placeholder visible.
QString LibraryPage(const QString &heading, const QList<PageSong> &songs, const QString &query) {
    QJsonArray list;
    QString rows;
    for (int i = 0; i < songs.size(); ++i) {
        const PageSong &s = songs[i];
        // The list and the rows must grow in the same pass and order: row i calls handOver(i),
        // which reads songs[i]. Skipping or sorting in just one of them would hand over a
        // different song than the row shows.
        list.append(QJsonObject{{QStringLiteral("title"), s.title},
                                {QStringLiteral("singer"), s.singer},
                                {QStringLiteral("address"), s.address}});
        rows +=
            QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>"
                           "<button onclick=\"handOver(%4,false)\">添加</button> "
                           "<button class=\"play\" onclick=\"handOver(%4,true)\">播放</button></td></tr>\n")
                .arg(Escaped(s.title), Escaped(s.singer), Clock(s.seconds))
                .arg(i);
    }
    // The single cell spans all four columns. The script still gets a valid, empty array.
    if (songs.isEmpty())
        rows = QStringLiteral("<tr><td colspan=\"4\">没有找到歌曲</td></tr>\n");
    // "<" inside a script could end it: the list is JSON with "<" escaped.
    QString json = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
    json.replace(u'<', QStringLiteral("\\u003c"));
    // One arg() call with all six texts replaces the markers in a single pass, so a percent sign
    // inside the style, a title or the query is not taken for a marker. Splitting it into chained
    // calls would lose that.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Vireon 演示乐库</title>"
               "<style>%1</style></head><body>\n"
               "<header><h1>演示乐库</h1><form action=\"result.asp\" method=\"get\">"
               "<input type=\"text\" name=\"k\" value=\"%2\" placeholder=\"歌名或歌手\">"
               "<button type=\"submit\">搜索</button></form></header>\n"
               "<main><h2>%3</h2>\n<table><tr><th>歌名</th><th>歌手</th><th>时长</th><th></th></tr>\n%4"
               "</table><div id=\"note\"></div></main>\n"
               "<div id=\"handover\" style=\"display:none\"></div>\n"
               "<script>var songs = %5;%6</script></body></html>\n")
        .arg(QString::fromUtf16(kStyle), Escaped(query), Escaped(heading), rows, json,
             QString::fromUtf16(kScript));
}

QString LyricResultPage(const QString &word, const QString &link) {
    QString out =
        QStringLiteral("<html><head><meta charset=\"utf-8\"><title>歌词搜索</title></head><body>\r\n"
                       "<p>%1</p>\r\n")
            .arg(Escaped(word));
    // The link stands on a line of its own because the lookup described at lyricSearch goes line
    // by line.
    if (link.isEmpty())
        out += QStringLiteral("<p>没有找到歌词</p>\r\n");
    else
        out += QStringLiteral("<p><a href=\"%1\">下载歌词</a></p>\r\n").arg(Escaped(link));
    return out + QStringLiteral("</body></html>\r\n");
}

// The texts go in as they are, without HTML escaping, since the result is a plain text file.
QString LrcText(const QString &title, const QString &singer, int seconds, const QStringList &lines) {
    QString out = QStringLiteral("[ti:%1]\r\n[ar:%2]\r\n").arg(title, singer);
    // One second is left free at each end of the song. For 62 seconds and 4 lines the step is 15,
    // so the lines start at 1, 16, 31 and 46. The test avoids dividing by zero when there are no
    // lines.
    const double step = lines.isEmpty() ? 0 : (seconds - 2.0) / lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const double at = 1.0 + i * step;
        // Clock gives the whole seconds and the rest becomes two digits of hundredths: 8.75 gives
        // "[00:08.75]". Both parts are cut off, so the hundredths stay below 100. The lyric goes
        // in last, so a "%1" inside it is left alone.
        out += QStringLiteral("[%1.%2]%3\r\n")
                   .arg(Clock(at))
                   .arg(int((at - int(at)) * 100), 2, 10, QLatin1Char('0'))
                   .arg(lines[i]);
    }
    return out;
}

} // namespace vireon::demo
