/*
 * Writes a date and time by walking a format string of letter codes, which count in either case. A
 * first pass looks for an AM/PM code anywhere, since one at the end changes an hour written before
 * it; the second writes the values of the codes and copies other characters as they are.
 */
#include "list/DateText.h"

namespace vireon {

namespace {

// The length of the run of c starting at i.
qsizetype RunOf(const QString &text, qsizetype i, QChar c) {
    qsizetype n = 0;
    while (i + n < text.size() && text[i + n].toLower() == c)
        ++n;
    return n;
}

// Pads but never cuts, so a year is reduced to two digits before it comes here.
QString Number(int value, qsizetype digits) {
    return digits >= 2 ? QString::number(value).rightJustified(int(digits), u'0') : QString::number(value);
}

// The AM/PM code at i, with its length, or an empty view.
QStringView AmPmCode(const QString &format, qsizetype i) {
    for (QStringView code : {u"AM/PM", u"am/pm", u"A/P", u"a/p"})
        if (QStringView(format).sliced(i).startsWith(code))
            return code;
    return {};
}

} // namespace

QString FormatDateText(const QDateTime &when, const QString &format) {
    bool twelveHour = false;
    for (qsizetype i = 0; i < format.size(); ++i)
        twelveHour = twelveHour || !AmPmCode(format, i).isEmpty();

    const QDate date = when.date();
    const QTime time = when.time();
    const bool afternoon = time.hour() >= 12;
    QString out;
    bool afterHour = false; // m right after an hour code means minutes
    for (qsizetype i = 0; i < format.size();) {
        if (const QStringView code = AmPmCode(format, i); !code.isEmpty()) {
            // The text follows the code's own spelling: at 14:00 "am/pm" gives "pm" and "A/P"
            // gives "P".
            if (code.size() == 5)
                out += afternoon ? code.sliced(3, 2) : code.first(2);
            else
                out += afternoon ? code[2] : code[0];
            i += code.size();
            continue;
        }
        const QChar c = format[i].toLower();
        const qsizetype run = (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u'n' || c == u's')
                                  ? RunOf(format, i, c)
                                  : 0;
        if (run == 0) {
            out += format[i++];
            continue;
        }
        // A longer run is taken in pieces: on the 7th, "ddd" gives "07" and then "7".
        const qsizetype used = std::min<qsizetype>(run, c == u'y' ? 4 : 2);
        switch (c.unicode()) {
        case u'd':
            out += Number(date.day(), used);
            break;
        case u'm':
            out += afterHour ? Number(time.minute(), used) : Number(date.month(), used);
            break;
        case u'y':
            out += used >= 3 ? Number(date.year(), 4) : Number(date.year() % 100, 2);
            break;
        case u'h': {
            int hour = time.hour();
            // Hours 0 and 12 both become 12, and 13 becomes 1.
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += Number(hour, used);
            break;
        }
        case u'n':
            out += Number(time.minute(), used);
            break;
        case u's':
            out += Number(time.second(), used);
            break;
        }
        // Literals and AM/PM codes skip this line, so in "h:mm" the colon keeps the flag and mm is
        // minutes; any other code clears it.
        afterHour = c == u'h';
        i += used;
    }
    return out;
}

} // namespace vireon
