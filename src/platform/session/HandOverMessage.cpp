// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session/HandOverMessage.h"

#include <QtEndian>

namespace vireon {

namespace {

constexpr qsizetype kHeaderBytes = 4;

} // namespace

// Folder "/a" with the argument "b" gives a 5-byte payload, two texts and their NULs, and 9 bytes
// with the header.
QByteArray EncodeHandOver(const HandOver &message) {
    QByteArray payload = message.workingDirectory.toUtf8();
    payload += '\0';
    for (const QString &arg : message.arguments) {
        payload += arg.toUtf8();
        payload += '\0';
    }
    // The cap counts the payload alone, without the header.
    if (payload.size() > qsizetype(kMaxHandOverBytes))
        return {};
    QByteArray out(kHeaderBytes, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), out.data());
    return out + payload;
}

HandOverDecoder::Status HandOverDecoder::feed(const QByteArray &bytes) {
    // Done and Invalid are final: later bytes are ignored.
    if (m_status != Status::NeedMore)
        return m_status;
    // Never hold more than one whole message plus its header.
    const qsizetype room = kHeaderBytes + qsizetype(m_length.value_or(kMaxHandOverBytes)) - m_buffer.size();
    // Until the length is known, room is measured against the cap; after a header saying 5, only 5
    // more bytes fit.
    if (bytes.size() > room)
        return m_status = Status::Invalid;
    m_buffer += bytes;

    if (!m_length) {
        if (m_buffer.size() < kHeaderBytes)
            return m_status;
        const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
        if (length > kMaxHandOverBytes)
            return m_status = Status::Invalid;
        m_length = length;
    }
    if (m_buffer.size() < kHeaderBytes + qsizetype(*m_length))
        return m_status;
    // Reached when header and surplus come in one chunk, as the room check did not know the length
    // yet.
    if (m_buffer.size() > kHeaderBytes + qsizetype(*m_length))
        return m_status = Status::Invalid; // nothing may follow the message

    const QByteArray payload = m_buffer.mid(kHeaderBytes);
    // The shortest valid payload is a single NUL: an empty folder and no arguments. The closing
    // NUL also guarantees split() two parts, so takeFirst() below has one to take.
    if (payload.isEmpty() || !payload.endsWith('\0'))
        return m_status = Status::Invalid;
    QList<QByteArray> parts = payload.split('\0');
    parts.removeLast(); // after the last NUL
    m_message.workingDirectory = QString::fromUtf8(parts.takeFirst());
    for (const QByteArray &part : parts)
        m_message.arguments << QString::fromUtf8(part);
    return m_status = Status::Done;
}

} // namespace vireon
