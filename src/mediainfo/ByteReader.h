// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <array>
#include <cstdint>

namespace vireon {

// Random access to the bytes of an open file descriptor (each fill one pread
// at the offset wanted) or of a device (a buffer in tests and fuzzing),
// holding one small block so that the many little reads of a tag walk cost
// one system call. Bytes past the end read as zero: the tag walks and the
// sync search then stop at their own limits. A failed read is remembered in
// failed(); the readers then give up.
class ByteReader {
public:
    static constexpr qsizetype kBlockSize = 4096;

    explicit ByteReader(QIODevice &device);
    // fd stays the caller's; size is what fstat said.
    ByteReader(int fd, qint64 size);

    qint64 size() const { return m_size; }
    bool failed() const { return m_failed; }
    int error() const { return m_error; } // errno of a failed pread, else 0

    // n bytes (at most kBlockSize) at offset; valid until the next call.
    // Inline where the block holds them: a tag walk makes hundreds of these.
    const uchar *peek(qint64 offset, qsizetype n) {
        if (cached(offset) >= n)
            return reinterpret_cast<const uchar *>(m_block.data()) + (offset - m_blockStart);
        return refill(offset, n);
    }

    // How many bytes from offset are already in the block (0 if none).
    qsizetype cached(qint64 offset) const {
        if (m_blockStart < 0 || offset < m_blockStart || offset >= m_blockStart + kBlockSize)
            return 0;
        return qsizetype(m_blockStart + kBlockSize - offset);
    }

    // n bytes at offset, any n: the caller bounds n by the file and the
    // structure that holds it.
    QByteArray read(qint64 offset, qsizetype n);

    // n bytes at offset: a view into the block when they fit in one (no copy
    // for the many short texts of a tag), else into storage, which is filled.
    // Valid until the next call, or as long as storage.
    QByteArrayView bytes(qint64 offset, qsizetype n, QByteArray &storage);

    // n bytes at offset into dst, from the block when it holds them, else
    // straight from the device, leaving the block as it is.
    void readInto(qint64 offset, qsizetype n, uchar *dst);

private:
    const uchar *refill(qint64 offset, qsizetype n);
    bool fill(qint64 offset, qsizetype n, char *dst);
    qsizetype readDevice(qint64 offset, qsizetype want, char *dst);
    qsizetype readFd(qint64 offset, qsizetype want, char *dst);

    QIODevice *m_device = nullptr;
    int m_fd = -1;
    qint64 m_size;
    qint64 m_blockStart = -1;
    bool m_failed = false;
    int m_error = 0;
    // Not cleared up front: every fill defines the whole block, and only a
    // filled block is ever handed out.
    std::array<char, kBlockSize> m_block;
};

inline quint16 Le16(const uchar *p) { return qFromLittleEndian<quint16>(p); }
inline quint32 Le32(const uchar *p) { return qFromLittleEndian<quint32>(p); }
inline quint64 Le64(const uchar *p) { return qFromLittleEndian<quint64>(p); }
inline quint32 Be24(const uchar *p) { return quint32(p[0]) << 16 | quint32(p[1]) << 8 | p[2]; }
inline quint32 Be32(const uchar *p) { return qFromBigEndian<quint32>(p); }
// 28-bit syncsafe integer: the low 7 bits of each byte, most significant first.
inline quint32 Syncsafe32(const uchar *p) {
    return quint32(p[0] & 0x7F) << 21 | quint32(p[1] & 0x7F) << 14 | quint32(p[2] & 0x7F) << 7 |
           (p[3] & 0x7F);
}

} // namespace vireon
