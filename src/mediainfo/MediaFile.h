// SPDX-License-Identifier: GPL-3.0-or-later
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

// A media file opened once for reading its tags: one open(2), then the size
// from lseek(2) to the end of the open descriptor, so the path is walked once
// however many reads follow (a folder scan reads thousands of files). The
// size probe tells a regular file from a named pipe, a socket and the
// character devices (they have no end, or end at 0; an empty file then gets
// one fstat(2)), but not from a folder whose file system gives its size
// (ext4) nor from a block device: the first read of a folder fails with
// EISDIR, and checkType() settles the rest with fstat where no read follows.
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
    // A regular file was found, though it may not be readable (see above).
    bool isFile() const { return m_isFile; }

    // Makes sure an open file is a regular one (one fstat, unless the open
    // already told); closes it and says "not a file" when it is not.
    void checkType();
    // What the first read found: the open file is a folder after all.
    void foundFolder();

private:
    void open(const char *name);
    void notAFile(int error);

    int m_fd = -1;
    qint64 m_size = 0;
    bool m_isFile = false;
    bool m_typeChecked = false;
    FileStatus m_status;
};

} // namespace vireon
