// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The generated media with covers (tests/data/make-media.sh) and the
// pictures they hold.
#include <QFile>
#include <QString>

namespace vireon {

inline QString Media(const QString &name) { return QStringLiteral(VIREON_GENERATED_DATA "/") + name; }

inline QByteArray Read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace vireon
