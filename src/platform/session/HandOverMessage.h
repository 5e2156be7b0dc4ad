// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vireon {

// What a second start hands to the running program: its working folder (so
// relative names on its command line mean what the user meant) and its
// arguments. On the wire: a 4-byte big-endian length, then that many bytes of
// UTF-8 texts each ended by a NUL (argv cannot hold a NUL). Capped, so a peer
// cannot make the receiver allocate without bound.
struct HandOver {
    QString workingDirectory;
    QStringList arguments;
};

inline constexpr quint32 kMaxHandOverBytes = 64 * 1024;

// Empty when the message would pass the cap.
QByteArray EncodeHandOver(const HandOver &message);

// Takes bytes as they arrive and gives the message once it is whole.
class HandOverDecoder {
public:
    enum class Status { NeedMore, Done, Invalid };

    Status feed(const QByteArray &bytes);
    Status status() const { return m_status; }
    const HandOver &message() const { return m_message; }

private:
    QByteArray m_buffer;
    std::optional<quint32> m_length;
    HandOver m_message;
    Status m_status = Status::NeedMore;
};

} // namespace vireon
