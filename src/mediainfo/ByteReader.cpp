// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/ByteReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vireon {

// Serves byte ranges from a QIODevice or a file descriptor, whichever the constructor was given.
// Requests of up to 4096 bytes go through the one cached block; larger ones are read straight into
// the caller's memory. Both paths end in fill, which picks the source and zeroes whatever it could
// not read. A negative size counts as 0, so nothing is read and every byte is zero.
ByteReader::ByteReader(QIODevice &device) : m_device(&device), m_size(std::max<qint64>(device.size(), 0)) {}

ByteReader::ByteReader(int fd, qint64 size) : m_fd(fd), m_size(std::max<qint64>(size, 0)) {}

qsizetype ByteReader::readDevice(qint64 offset, qsizetype want, char *dst) {
    // The position is tracked by the device: no seek when it is there already.
    if (m_device->pos() != offset && !m_device->seek(offset)) {
        m_failed = true;
        return 0;
    }
    qsizetype got = 0;
    while (got < want) {
        const qint64 r = m_device->read(dst + got, want - got);
        if (r <= 0) {
            m_failed = r < 0;
            break;
        }
        got += qsizetype(r);
    }
    return got;
}

qsizetype ByteReader::readFd(qint64 offset, qsizetype want, char *dst) {
    qsizetype got = 0;
    while (got < want) {
        // pread may return less than asked, so each round continues at offset + got. It leaves the
        // descriptor's own position alone.
        const ssize_t r = ::pread(m_fd, dst + got, size_t(want - got), off_t(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            if (r < 0) {
                m_failed = true;
                m_error = errno;
            }
            break;
        }
        got += qsizetype(r);
    }
    return got;
}

bool ByteReader::fill(qint64 offset, qsizetype n, char *dst) {
    qsizetype got = 0;
    if (offset < m_size) {
        // With a size of 100, 20 bytes at 90 give want 10: ten are read, ten zeroed.
        const qsizetype want = qsizetype(std::min<qint64>(n, m_size - offset));
        // A file that shrank under us reads as zeros; an error stops the reader.
        got = m_device ? readDevice(offset, want, dst) : readFd(offset, want, dst);
    }
    std::memset(dst + got, 0, size_t(n - got));
    return !m_failed;
}

const uchar *ByteReader::refill(qint64 offset, qsizetype n) {
    Q_ASSERT(n >= 0 && n <= kBlockSize && offset >= 0);
    const auto *block = reinterpret_cast<const uchar *>(m_block.data());
    m_blockStart = offset;
    // A full block is fetched whatever n is, so reads that follow closely are hits. After a
    // failure the block counts as empty, yet its bytes are defined and the returned pointer stays
    // readable.
    if (!fill(offset, kBlockSize, m_block.data()))
        m_blockStart = -1;
    return block;
}

void ByteReader::readInto(qint64 offset, qsizetype n, uchar *dst) {
    // A partial hit does not count: with 96 of 200 bytes cached, all 200 are read again.
    if (cached(offset) >= n)
        std::memcpy(dst, m_block.data() + (offset - m_blockStart), size_t(n));
    else
        fill(offset, n, reinterpret_cast<char *>(dst));
}

QByteArrayView ByteReader::bytes(qint64 offset, qsizetype n, QByteArray &storage) {
    if (n <= kBlockSize)
        return QByteArrayView(peek(offset, n), n);
    storage = read(offset, n);
    return storage;
}

QByteArray ByteReader::read(qint64 offset, qsizetype n) {
    QByteArray out(n, Qt::Uninitialized);
    if (n <= kBlockSize)
        std::memcpy(out.data(), peek(offset, n), size_t(n));
    else
        fill(offset, n, out.data());
    return out;
}

} // namespace vireon
