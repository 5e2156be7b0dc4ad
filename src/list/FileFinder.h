#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>

namespace vireon {

// Attribute bits of a directory record, with the values the finder's callers know.
enum class FileAttribute : quint32 {
    ReadOnly = 1,
    Hidden = 2, // a name beginning with "."
    Directory = 16,
    Normal = 128,        // no other bit set
    ReparsePoint = 1024, // a symbolic link
    Compressed = 2048,
};

// A time as the finder keeps it: 100-nanosecond steps since 1601-01-01 UTC,
// in two 32-bit halves. A high half of 0 means the time is not known.
struct FileTime {
    quint32 dwLowDateTime = 0;
    quint32 dwHighDateTime = 0;

    static FileTime fromUnix(qint64 seconds, qint64 nanoseconds);
    quint64 value() const { return quint64(dwHighDateTime) << 32 | dwLowDateTime; }
};

// The directory record of the current entry.
struct FindData {
    quint32 dwFileAttributes = 0;
    FileTime ftCreationTime;
    FileTime ftLastAccessTime;
    FileTime ftLastWriteTime;
    quint32 nFileSizeHigh = 0;
    quint32 nFileSizeLow = 0;
    quint32 dwReserved0 = 0;
    quint32 dwReserved1 = 0;
    QString cFileName;
    QString cAlternateFileName; // no short names on this file system: always empty
    // Where the entry (a link's target) lives, so a walk can tell folders apart.
    quint64 device = 0;
    quint64 inode = 0;
};

// Asked when a search is started with blnShowError true.
class FindFilePrompts {
public:
    virtual ~FindFilePrompts() = default;
    // "Cancel the current search?" with Yes and No; true for Yes.
    virtual bool askYesNo(const QString &question) = 0;
    virtual void showNotFound(const QString &text) = 0;
};

// The file finder: one directory search at a time over a folder's entries
// whose names match a wildcard pattern (see MatchesWildcard), in name order
// (letter case aside), "." and ".." included when they match. The folder part
// of the searched text is taken literally, "*" and "?" in it too.
class FileFinder {
public:
    explicit FileFinder(FindFilePrompts *prompts = nullptr);
    ~FileFinder(); // closes an open search
    FileFinder(const FileFinder &) = delete;
    FileFinder &operator=(const FileFinder &) = delete;

    void setDateFormat(const QString &strDateFormat) { m_dateFormat = strDateFormat; }
    void setUnknownDateText(const QString &strUnknownDateText) { m_unknownDateText = strUnknownDateText; }
    const QString &DateFormat() const { return m_dateFormat; }
    const QString &UnknownDateText() const { return m_unknownDateText; }

    // The current entry's attributes; 0 when no search is open.
    quint32 FileAttributes() const;
    bool IsCompressed() const;
    static constexpr quint32 NormalAttribute() { return quint32(FileAttribute::Normal); }

    // Starts a search for strFile ("/folder/" followed by a pattern) and
    // returns the first entry's name, or "" when nothing matches or the
    // folder cannot be read. With blnShowError the prompts are asked (an
    // open search: whether to cancel it; nothing found: the text with
    // "counld not be found!"); without prompts the open search is cancelled.
    QString Find(const QString &strFile, bool blnShowError);
    // The next entry's name; "" at the end, which closes the search.
    QString FindNext();
    // The short name, or the name itself when there is none; "" with no search.
    QString GetShortName() const;

    // The time as a text in DateFormat, UnknownDateText when the time is not
    // known, "" with no search open (datDate and datTime left alone then).
    QString GetCreationDate(QDate &datDate, QTime &datTime) const;
    QString GetLastAccessDate(QDate &datDate, QTime &datTime) const;
    QString GetLastWriteDate(QDate &datDate, QTime &datTime) const;

    bool searchOpen() const { return m_dir != nullptr; }
    const FindData &findData() const;
    // Whether the current entry is a folder (a link to one counts), known
    // from the listing itself where it can be: a walk asks this of every
    // entry, and a look-up of each would cost as much as reading its tags.
    bool isDirectory() const;

private:
    struct Entry {
        QString name;
        unsigned char type; // the listing's d_type
    };
    void closeSearch();
    QString current();
    QString dateText(const FileTime &time, QDate &datDate, QTime &datTime) const;

    FindFilePrompts *m_prompts;
    QString m_dateFormat;
    QString m_unknownDateText;
    void *m_dir = nullptr;  // the open search (a DIR*)
    QList<Entry> m_entries; // the matching entries, in name order
    qsizetype m_next = 0;
    // The current entry's record, looked up when first asked for.
    mutable FindData m_data;
    mutable bool m_looked = false;
};

} // namespace vireon
