// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <utility>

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

// The picture type of a front cover, in ID3v2 and in ASF's WM/Picture alike.
inline constexpr int kFrontCoverType = 3;

// Chooses among a file's pictures, offered in the file's order: the first
// front cover, else the first picture; empty and oversized ones count as
// not there.
class CoverChoice {
public:
    // Whether a picture of that type would be taken: a reader asks before it
    // reads the picture's bytes.
    bool wants(int type) const { return !m_front && (type == kFrontCoverType || m_picture.isEmpty()); }
    // Whether any further picture could still be taken.
    bool wantsMore() const { return !m_front; }

    void offer(int type, QByteArrayView data, const QString &mimeType) {
        if (!wants(type) || data.isEmpty() || data.size() > kMaxCoverBytes)
            return;
        m_picture = {data.toByteArray(), mimeType};
        m_front = type == kFrontCoverType;
    }

    bool found() const { return !m_picture.isEmpty(); }
    CoverPicture take() { return std::exchange(m_picture, {}); }

private:
    CoverPicture m_picture;
    bool m_front = false;
};

} // namespace vireon
