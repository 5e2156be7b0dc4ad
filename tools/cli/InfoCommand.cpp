#include "InfoCommand.h"

#include "mediainfo/MediaInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace vireon {

namespace {

constexpr qsizetype kLyricsShown = 60;

// The members after Path and Kind, in their order, with their label padded
// for the terminal.
struct TextMember {
    const char *name;
    const char *label;
    QString TrackInfo::*member;
};
constexpr TextMember kTextMembers[] = {
    {"Title", "  Title:      ", &TrackInfo::Title},
    {"Artist", "  Artist:     ", &TrackInfo::Artist},
    {"Album", "  Album:      ", &TrackInfo::Album},
    {"Year", "  Year:       ", &TrackInfo::Year},
    {"Lyrics", "  Lyrics:     ", &TrackInfo::Lyrics},
    {"Lyricist", "  Lyricist:   ", &TrackInfo::Lyricist},
    {"Composer", "  Composer:   ", &TrackInfo::Composer},
    {"BitRate", "  BitRate:    ", &TrackInfo::BitRate},
    {"SampleRate", "  SampleRate: ", &TrackInfo::SampleRate},
};

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

QString Shortened(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    text.replace(u'\n', QStringLiteral(" / "));
    text.replace(u'\r', QStringLiteral(" / "));
    if (text.size() <= kLyricsShown)
        return text;
    return text.first(kLyricsShown) + QStringLiteral("… (%1 characters)").arg(text.size());
}

} // namespace

QString EscapedForTerminal(const QString &text) {
    const auto special = [](QChar c) { return IsControl(c.unicode()) || c == u'\\'; };
    if (std::none_of(text.cbegin(), text.cend(), special))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (!special(c)) {
            out.append(c);
            continue;
        }
        switch (c.unicode()) {
        case u'\\':
            out.append(u"\\\\");
            break;
        case u'\n':
            out.append(u"\\n");
            break;
        case u'\r':
            out.append(u"\\r");
            break;
        case u'\t':
            out.append(u"\\t");
            break;
        default:
            out.append(QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0')));
        }
    }
    return out;
}

InfoRecord ReadInfoRecord(const QString &path, const CodePage &codePage) {
    InfoRecord record;
    record.info.Path = path;
    record.result = ReadMediaInfo(record.info, codePage, &record.status);
    return record;
}

void PrintInfoText(QTextStream &out, const InfoRecord &record) {
    const TrackInfo &info = record.info;
    out << EscapedForTerminal(info.Path) << '\n';
    out << "  Result:     " << (record.result ? "true" : "false") << '\n';
    out << "  Kind:       " << info.Kind << '\n';
    for (const TextMember &m : kTextMembers) {
        const QString &value = info.*m.member;
        out << m.label << EscapedForTerminal(m.member == &TrackInfo::Lyrics ? Shortened(value) : value)
            << '\n';
    }
}

QByteArray InfoJson(const QList<InfoRecord> &records) {
    QJsonArray array;
    for (const InfoRecord &record : records) {
        QJsonObject o;
        o.insert(u"Result", record.result);
        o.insert(u"Path", record.info.Path);
        o.insert(u"Kind", record.info.Kind);
        for (const TextMember &m : kTextMembers)
            o.insert(QLatin1StringView(m.name), record.info.*m.member);
        array.append(o);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

int RunInfo(const QStringList &files, bool json, const CodePage &codePage, QTextStream &out,
            QTextStream &err) {
    QList<InfoRecord> records;
    bool all = true;
    for (const QString &path : files) {
        InfoRecord record = ReadInfoRecord(path, codePage);
        // The reader's own open tells what is wrong with the file; no second look.
        if (record.status.access != FileAccess::Opened)
            err << "vireon-cli: " << EscapedForTerminal(path) << ": " << record.status.text() << '\n';
        all = all && record.result;
        if (json) {
            records.append(std::move(record));
        } else {
            if (&path != &files.first())
                out << '\n';
            PrintInfoText(out, record);
        }
    }
    if (json)
        out << InfoJson(records);
    err.flush();
    out.flush();
    return all ? 0 : 1;
}

} // namespace vireon
