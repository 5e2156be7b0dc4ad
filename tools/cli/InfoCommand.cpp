#include "InfoCommand.h"

#include "mediainfo/MediaInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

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
bool NeedsEscape(char16_t c) { return IsControl(c) || c == u'\\'; }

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
    const QStringView view(text);
    const char16_t *begin = view.utf16(), *end = begin + view.size();
    if (std::none_of(begin, end, NeedsEscape))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (!NeedsEscape(c.unicode())) {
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

namespace {

// Writes a record straight into the byte array's storage, which is grown
// once per record to the most the record can take: thousands of records are
// printed, and the array's own operators cost more than the bytes.
class Utf8Appender {
public:
    Utf8Appender(QByteArray &out, qsizetype most) : m_out(out), m_start(out.size()) {
        if (m_out.capacity() < m_start + most)
            m_out.reserve(2 * (m_start + most));
        m_out.resize(m_start + most);
        m_at = m_out.data() + m_start;
    }
    ~Utf8Appender() { m_out.resize(m_at - m_out.constData()); }

    void bytes(const char *text, size_t n) {
        std::memcpy(m_at, text, n);
        m_at += n;
    }
    void bytes(const char *text) { bytes(text, std::strlen(text)); }
    void text(QStringView text) { m_at = m_encoder.appendToBuffer(m_at, text); }

private:
    QByteArray &m_out;
    qsizetype m_start;
    char *m_at = nullptr;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};

} // namespace

void PrintInfoText(QByteArray &out, const InfoRecord &record) {
    const TrackInfo &info = record.info;
    const QString path = EscapedForTerminal(info.Path);
    QString values[std::size(kTextMembers)];
    qsizetype most = 3 * path.size() + 64;
    for (size_t i = 0; i < std::size(kTextMembers); ++i) {
        const TextMember &m = kTextMembers[i];
        const QString &value = info.*m.member;
        values[i] = EscapedForTerminal(m.member == &TrackInfo::Lyrics ? Shortened(value) : value);
        most += qsizetype(std::strlen(m.label)) + 3 * values[i].size() +
                1; // UTF-8: 3 bytes a UTF-16 unit at most
    }
    Utf8Appender to(out, most);
    to.text(path);
    to.bytes(record.result ? "\n  Result:     true\n  Kind:       "
                           : "\n  Result:     false\n  Kind:       ");
    char number[16];
    char *end = std::to_chars(number, number + sizeof number - 1, info.Kind).ptr;
    *end++ = '\n';
    to.bytes(number, size_t(end - number));
    for (size_t i = 0; i < std::size(kTextMembers); ++i) {
        to.bytes(kTextMembers[i].label);
        to.text(values[i]);
        to.bytes("\n", 1);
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

int RunInfo(const QStringList &files, bool json, const CodePage &codePage, QIODevice &out, QTextStream &err) {
    QList<InfoRecord> records;
    // Text goes out in large blocks: thousands of files make a few writes.
    constexpr qsizetype kFlushAt = 64 * 1024;
    QByteArray text;
    text.reserve(kFlushAt + 4096);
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
                text += '\n';
            PrintInfoText(text, record);
            if (text.size() >= kFlushAt) {
                err.flush(); // a file's warning before its record
                out.write(text);
                text.clear();
            }
        }
    }
    err.flush();
    out.write(json ? InfoJson(records) : text);
    return all ? 0 : 1;
}

} // namespace vireon
