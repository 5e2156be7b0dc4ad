// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/MediaFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vireon {

QString FileStatus::text() const {
    switch (access) {
    case FileAccess::Opened:
        return {};
    case FileAccess::Missing:
        return QStringLiteral("no such file");
    case FileAccess::NotAFile:
        return QStringLiteral("not a file");
    case FileAccess::Unreadable:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

MediaFile::MediaFile(const QString &path) {
    // A NUL would end the name early and open another file; no file is named so.
    if (path.contains(QChar(0))) {
        m_status = {FileAccess::Missing, ENOENT};
        return;
    }
    open(QFile::encodeName(path).constData());
}

MediaFile::MediaFile(const char *name) { open(name); }

void MediaFile::open(const char *name) {
    if (!*name) {
        m_status = {FileAccess::Missing, ENOENT};
        return;
    }
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            m_status = {FileAccess::Missing, error};
            return;
        case EACCES:
        case EPERM: {
            // Refused: a file without read permission still counts as found,
            // an unreadable folder does not. Only this rare path looks again.
            struct stat st;
            const bool found = ::stat(name, &st) == 0;
            if (found && !S_ISREG(st.st_mode)) {
                m_status = {FileAccess::NotAFile, error};
                return;
            }
            m_isFile = found;
            m_status = {FileAccess::Unreadable, error};
            return;
        }
        default:
            m_status = {FileAccess::Unreadable, error};
            return;
        }
    }
    m_fd = fd;
    m_isFile = true;
    // One lseek costs less than an fstat (no attributes copied out), and the
    // readers need only the size. Whatever has no end, or ends at 0, is
    // looked at closely.
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end > 0) {
        m_size = qint64(end);
        return;
    }
    checkType();
}

void MediaFile::checkType() {
    if (m_fd < 0 || m_typeChecked)
        return;
    m_typeChecked = true;
    struct stat st;
    if (::fstat(m_fd, &st) != 0) {
        const int error = errno;
        ::close(m_fd);
        m_fd = -1;
        m_isFile = false;
        m_status = {FileAccess::Unreadable, error};
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        notAFile(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return;
    }
    m_size = qint64(st.st_size);
}

void MediaFile::foundFolder() { notAFile(EISDIR); }

void MediaFile::notAFile(int error) {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    m_isFile = false;
    m_typeChecked = true;
    m_status = {FileAccess::NotAFile, error};
}

MediaFile::~MediaFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace vireon
