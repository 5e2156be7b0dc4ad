// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vireon::audio {

// Reads from the current position, which need not be offset 0, and seeks back there afterwards.
// One read may return less than asked, so it repeats until size is reached or the source ends or
// fails: peek(4096) on a 1000-byte file gets 1000, then 0, and returns 1000 bytes.
QByteArray ByteSource::peek(qint64 size) {
    QByteArray head(size, Qt::Uninitialized);
    const qint64 start = position();
    qint64 got = 0;
    while (got < size) {
        const qint64 n = read(head.data() + got, size - got);
        if (n <= 0)
            break;
        got += n;
    }
    head.truncate(got);
    seek(start, SEEK_SET);
    return head;
}

namespace {

class FileSource final : public ByteSource {
public:
    FileSource(int fd, qint64 size) : m_fd(fd), m_size(size) {}
    ~FileSource() override { ::close(m_fd); }

    qint64 read(char *data, qint64 size) override {
        for (;;) {
            const ssize_t n = ::read(m_fd, data, static_cast<size_t>(size));
            if (n >= 0) {
                m_position += n;
                return n;
            }
            // A signal interrupted the call before any byte arrived: read again.
            if (errno != EINTR)
                return -1;
        }
    }
    qint64 seek(qint64 offset, int whence) override {
        const off_t at = ::lseek(m_fd, offset, whence);
        if (at < 0)
            return -1;
        m_position = at;
        return at;
    }
    qint64 position() const override { return m_position; }
    qint64 size() const override { return m_size; }
    bool seekable() const override { return true; }

private:
    int m_fd;
    // The length when the file was opened; later growth does not change it.
    qint64 m_size;
    // Follows the descriptor's own offset, so read() and seek() must both update it.
    qint64 m_position = 0;
};

class BytesSource final : public ByteSource {
public:
    explicit BytesSource(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    qint64 read(char *data, qint64 size) override {
        // A seek may leave the position past the end, where this gives 0 just as at the end. With
        // 10 bytes, position 8 and size 4 it gives 2; at position 15 the -5 left becomes 0.
        const qint64 n = std::clamp<qint64>(m_bytes.size() - m_position, 0, size);
        std::memcpy(data, m_bytes.constData() + m_position, static_cast<size_t>(n));
        m_position += n;
        return n;
    }
    qint64 seek(qint64 offset, int whence) override {
        const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_position : m_bytes.size();
        const qint64 at = base + offset;
        // A refused seek leaves the position as it was.
        if (at < 0)
            return -1;
        m_position = at;
        return at;
    }
    qint64 position() const override { return m_position; }
    qint64 size() const override { return m_bytes.size(); }
    bool seekable() const override { return true; }

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};

} // namespace

std::unique_ptr<ByteSource> OpenFileSource(const QByteArray &path, QString *error) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    struct stat info {};
    // Checked on the open descriptor, not the path, so the answer holds for the very file that
    // will be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *error = QStringLiteral("not a regular file");
        return nullptr;
    }
    return std::make_unique<FileSource>(fd, info.st_size);
}

std::unique_ptr<ByteSource> MemorySource(QByteArray bytes) {
    return std::make_unique<BytesSource>(std::move(bytes));
}

} // namespace vireon::audio
