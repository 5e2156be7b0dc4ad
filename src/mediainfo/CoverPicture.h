// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace vireon {

// A picture embedded in a file: the front cover where the file says which one
// that is, else its first picture.
struct CoverPicture {
    QByteArray data;
    QString mimeType; // "image/jpeg", "image/png", or "" when the file did not say

    bool isEmpty() const { return data.isEmpty(); }
};

// Pictures larger than this are no cover anyone wants in a notification, and
// reading them would hold that much memory on every track change: a reader
// skips them as if they were not there.
inline constexpr qint64 kMaxCoverBytes = 16 << 20;

} // namespace vireon
