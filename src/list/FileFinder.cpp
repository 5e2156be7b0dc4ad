/*
 * Searches one folder for names matching a wildcard and steps through them in order. Find reads
 * the whole listing at once, sorts the matches and returns the first; FindNext moves on and closes
 * the search after the last. The directory stays open meanwhile, because an entry's record is
 * looked up relative to it, and not before a getter asks. m_next is one past the current entry,
 * and m_looked tells whether m_data already holds that entry's record.
 */
#include "list/FileFinder.h"

#include "list/DateText.h"
#include "list/Wildcard.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vireon {

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr qint64 EpochDifference = 11644473600LL;

// The link itself and its target are asked separately: the target gives size, times and mode, the
// link the ReparsePoint bit. A dangling link falls back to its own data; if both calls fail, the
// name alone is filled in.
FindData RecordOf(int dirFd, const QString &name) {
    FindData d;
    d.cFileName = name;
    const QByteArray encoded = QFile::encodeName(name);
    struct statx own {};
    struct statx target {};
    const bool haveOwn = statx(dirFd, encoded.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                               STATX_BASIC_STATS | STATX_BTIME, &own) == 0;
    // A link shows what it points to, as a folder link is walked like a folder.
    const bool haveTarget =
        statx(dirFd, encoded.constData(), AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &target) == 0;
    const struct statx *s = haveTarget ? &target : haveOwn ? &own : nullptr;
    if (!s)
        return d;
    quint32 attributes = 0;
    if (S_ISDIR(s->stx_mode))
        attributes |= quint32(FileAttribute::Directory);
    if (!(s->stx_mode & S_IWUSR))
        attributes |= quint32(FileAttribute::ReadOnly);
    if (name.startsWith(u'.'))
        attributes |= quint32(FileAttribute::Hidden);
    if (haveOwn && S_ISLNK(own.stx_mode))
        attributes |= quint32(FileAttribute::ReparsePoint);
    // The mask tells whether the file system reports this bit at all.
    if (s->stx_attributes_mask & s->stx_attributes & STATX_ATTR_COMPRESSED)
        attributes |= quint32(FileAttribute::Compressed);
    d.dwFileAttributes = attributes ? attributes : quint32(FileAttribute::Normal);
    // Without a birth time the field stays zero, which dateText gives as the unknown text.
    if (s->stx_mask & STATX_BTIME)
        d.ftCreationTime = FileTime::fromUnix(s->stx_btime.tv_sec, s->stx_btime.tv_nsec);
    d.ftLastAccessTime = FileTime::fromUnix(s->stx_atime.tv_sec, s->stx_atime.tv_nsec);
    d.ftLastWriteTime = FileTime::fromUnix(s->stx_mtime.tv_sec, s->stx_mtime.tv_nsec);
    d.nFileSizeHigh = quint32(s->stx_size >> 32);
    d.nFileSizeLow = quint32(s->stx_size & 0xFFFFFFFFu);
    d.device = quint64(s->stx_dev_major) << 32 | s->stx_dev_minor;
    d.inode = s->stx_ino;
    return d;
}

} // namespace

FileTime FileTime::fromUnix(qint64 seconds, qint64 nanoseconds) {
    // Second 0 of 1970 becomes 116444736000000000 steps, a high half of 27111902. Times at or
    // before the start of 1601 give the zero value.
    const qint64 steps = (seconds + EpochDifference) * 10000000LL + nanoseconds / 100;
    if (steps <= 0)
        return {};
    return {quint32(quint64(steps) & 0xFFFFFFFFu), quint32(quint64(steps) >> 32)};
}

FileFinder::FileFinder(FindFilePrompts *prompts)
    : m_prompts(prompts), m_dateFormat(QString::fromUtf16(DefaultDateFormat)),
      m_unknownDateText(QString::fromUtf16(DefaultUnknownDateText)) {}

FileFinder::~FileFinder() { closeSearch(); }

// Looks the record up once per entry and keeps it, though the method is const, hence the mutable
// members. The returned reference shows another entry's data after the next step.
const FindData &FileFinder::findData() const {
    if (searchOpen() && !m_looked && m_next > 0) {
        m_data = RecordOf(dirfd(static_cast<DIR *>(m_dir)), m_entries[m_next - 1].name);
        m_looked = true;
    }
    return m_data;
}

bool FileFinder::isDirectory() const {
    if (!searchOpen() || m_next == 0)
        return false;
    switch (m_entries[m_next - 1].type) {
    case DT_DIR:
        return true;
    case DT_REG:
    case DT_FIFO:
    case DT_CHR:
    case DT_BLK:
    case DT_SOCK:
        return false;
    default: // a link, or a file system that does not say
        // Here the full look-up is needed, which follows a link to its target.
        return findData().dwFileAttributes & quint32(FileAttribute::Directory);
    }
}

quint32 FileFinder::FileAttributes() const { return searchOpen() ? findData().dwFileAttributes : 0; }

bool FileFinder::IsCompressed() const {
    return searchOpen() && (findData().dwFileAttributes & quint32(FileAttribute::Compressed));
}

QString FileFinder::Find(const QString &strFile, bool blnShowError) {
    if (searchOpen()) {
        // On No the open search stays where it was; the empty result does not mean it ended.
        if (blnShowError && m_prompts && !m_prompts->askYesNo(QStringLiteral("Cancel the current search?")))
            return QString();
        closeSearch();
    }
    const qsizetype slash = strFile.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : strFile.left(slash + 1);
    const QString pattern = strFile.sliced(slash + 1);
    DIR *dir = pattern.isEmpty() ? nullptr : opendir(QFile::encodeName(folder).constData());
    if (dir) {
        while (const dirent *entry = readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (MatchesWildcard(pattern, name))
                m_entries.append({name, entry->d_type});
        }
        // m_dir is not set yet, so closeSearch would not close this handle.
        if (m_entries.isEmpty()) {
            closedir(dir);
            dir = nullptr;
        }
    }
    if (!dir) {
        m_entries.clear();
        if (blnShowError && m_prompts)
            m_prompts->showNotFound(strFile + QStringLiteral("counld not be found!"));
        return QString();
    }
    // The file system's own order is arbitrary; name order is what users see
    // in a file manager, letter case aside.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
        // Names equal but for case are ordered by exact comparison, so their order is fixed.
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
    m_dir = dir;
    m_next = 0;
    return current();
}

QString FileFinder::FindNext() {
    if (!searchOpen())
        return QString();
    if (m_next >= m_entries.size()) {
        closeSearch();
        return QString();
    }
    return current();
}

// Needs m_next below the number of entries; Find and FindNext see to that. The old entry's record
// is dropped here, before the step.
QString FileFinder::current() {
    m_data = FindData();
    m_looked = false;
    return m_entries[m_next++].name;
}

QString FileFinder::GetShortName() const {
    if (!searchOpen())
        return QString();
    const FindData &d = findData();
    return d.cAlternateFileName.isEmpty() ? d.cFileName : d.cAlternateFileName;
}

QString FileFinder::GetCreationDate(QDate &datDate, QTime &datTime) const {
    return dateText(findData().ftCreationTime, datDate, datTime);
}

QString FileFinder::GetLastAccessDate(QDate &datDate, QTime &datTime) const {
    return dateText(findData().ftLastAccessTime, datDate, datTime);
}

QString FileFinder::GetLastWriteDate(QDate &datDate, QTime &datTime) const {
    return dateText(findData().ftLastWriteTime, datDate, datTime);
}

QString FileFinder::dateText(const FileTime &time, QDate &datDate, QTime &datTime) const {
    if (!searchOpen())
        return QString();
    // A zero high half covers about the first 429 seconds of 1601. The date arguments stay
    // untouched.
    if (time.dwHighDateTime == 0)
        return m_unknownDateText;
    const qint64 ms = qint64(time.value() / 10000) - EpochDifference * 1000;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    datDate = local.date();
    datTime = QTime(local.time().hour(), local.time().minute(), local.time().second());
    return FormatDateText(QDateTime(datDate, datTime), m_dateFormat);
}

// Also runs with no search open, and clears the record so findData gives an empty one afterwards.
void FileFinder::closeSearch() {
    if (m_dir)
        closedir(static_cast<DIR *>(m_dir));
    m_dir = nullptr;
    m_entries.clear();
    m_next = 0;
    m_data = FindData();
    m_looked = false;
}

} // namespace vireon
