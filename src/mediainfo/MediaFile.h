#pragma once

#include <QString>

namespace vireon {

// What opening a media file for its tags found.
enum class FileAccess {
    Opened,     // a regular file, open for reading
    Missing,    // nothing of that name (or a path through something that is no folder)
    NotAFile,   // a folder, a named pipe, a device or a socket
    Unreadable, // there, but it cannot be opened or read (see error)
};

struct FileStatus {
    FileAccess access = FileAccess::Opened;
    int error = 0; // errno of the failing call, 0 when opened

    // "no such file", "not a file", or the system's reason.
    QString text() const;
};

// A media file opened once for reading its tags: one open(2) and one fstat(2)
// of the open descriptor, which tells its kind and size, so the path is walked
// once however many reads follow (a folder scan reads thousands of files).
// Opened without blocking, so a named pipe never waits for a writer.
class MediaFile {
public:
    explicit MediaFile(const QString &path);
    // The path as the file system spells it: a command line's bytes, which
    // need not be UTF-8 (names written under a legacy code page).
    explicit MediaFile(const char *name);
    ~MediaFile();

    MediaFile(const MediaFile &) = delete;
    MediaFile &operator=(const MediaFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    qint64 size() const { return m_size; }
    const FileStatus &status() const { return m_status; }
    // A regular file was found, though it may not be readable.
    bool isFile() const { return m_isFile; }

private:
    void open(const char *name);

    int m_fd = -1;
    qint64 m_size = 0;
    bool m_isFile = false;
    FileStatus m_status;
};

} // namespace vireon
