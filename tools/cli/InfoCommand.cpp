#include "InfoCommand.h"

#include "mediainfo/MediaInfo.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vireon {

namespace {

constexpr qsizetype kLyricsShown = 60;

// The members after Path and Kind, in their order.
struct TextMember {
    const char *name;
    QString TrackInfo::*member;
};
constexpr TextMember kTextMembers[] = {
    {"Title", &TrackInfo::Title},           {"Artist", &TrackInfo::Artist},
    {"Album", &TrackInfo::Album},           {"Year", &TrackInfo::Year},
    {"Lyrics", &TrackInfo::Lyrics},         {"Lyricist", &TrackInfo::Lyricist},
    {"Composer", &TrackInfo::Composer},     {"BitRate", &TrackInfo::BitRate},
    {"SampleRate", &TrackInfo::SampleRate},
};

QString Shortened(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    text.replace(u'\n', QStringLiteral(" / "));
    text.replace(u'\r', QStringLiteral(" / "));
    if (text.size() <= kLyricsShown)
        return text;
    return text.first(kLyricsShown) + QStringLiteral("… (%1 characters)").arg(text.size());
}

} // namespace

InfoRecord ReadInfoRecord(const QString &path, const CodePage &codePage) {
    InfoRecord record;
    record.info.Path = path;
    record.result = ReadMediaInfo(record.info, codePage);
    return record;
}

void PrintInfoText(QTextStream &out, const InfoRecord &record) {
    const TrackInfo &info = record.info;
    out << info.Path << '\n';
    out << "  Result:     " << (record.result ? "true" : "false") << '\n';
    out << "  Kind:       " << info.Kind << '\n';
    for (const TextMember &m : kTextMembers) {
        const QString &value = info.*m.member;
        out << "  " << QString::fromLatin1(m.name).append(u':').leftJustified(12)
            << (m.member == &TrackInfo::Lyrics ? Shortened(value) : value) << '\n';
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
        const QFileInfo file(path);
        if (!file.exists())
            err << "vireon-cli: " << path << ": no such file\n";
        else if (!file.isFile())
            err << "vireon-cli: " << path << ": not a file\n";
        InfoRecord record = ReadInfoRecord(path, codePage);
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
