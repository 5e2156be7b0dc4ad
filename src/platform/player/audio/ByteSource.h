// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace vireon::audio {

// Bytes a decoder reads: a local file, memory (the fuzz target), or a
// network stream. Used by one thread at a time.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes; 0 at the end, -1 on an error.
    virtual qint64 read(char *data, qint64 size) = 0;
    // SEEK_SET, SEEK_CUR or SEEK_END: the new offset, or -1 when it cannot.
    virtual qint64 seek(qint64 offset, int whence) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 size() const = 0; // -1 while unknown
    virtual bool seekable() const = 0;
    // The first bytes, read again from the start where the source can seek;
    // a stream keeps them for the decoder (see PeekedSource).
    QByteArray peek(qint64 size);
};

// A regular file, opened once without blocking (a FIFO or device swapped in
// after the check never hangs the player); nullptr with the reason.
std::unique_ptr<ByteSource> OpenFileSource(const QByteArray &path, QString *error);

std::unique_ptr<ByteSource> MemorySource(QByteArray bytes);

} // namespace vireon::audio
