// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/ListFileRead.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace vireon {

namespace {

// At most limit bytes of file. The buffer grows with what the file holds: one
// the size of the limit would be mapped and dropped for nothing, and the
// allocator would keep later large blocks on its heap after it.
QByteArray ReadUpTo(QFile &file, qint64 limit) {
    QByteArray bytes = file.read(std::clamp<qint64>(file.size() + 1, 1, limit));
    while (bytes.size() < limit && file.error() == QFileDevice::NoError) {
        const QByteArray more = file.read(std::min<qint64>(limit - bytes.size(), qint64(1) << 20));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    return bytes;
}

} // namespace

ListFileRead ReadListFile(const QString &path, const CodePage &codePage, qsizetype maxRows) {
    ListFileRead read;
    if (!QFileInfo(path).isFile())
        return read;
    // Taken before the read: a file replaced in between is kept as a backup
    // rather than overwritten unseen.
    read.before = DiskFile::at(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.outcome = ListFileRead::Outcome::Unreadable;
        read.error = file.errorString();
        return read;
    }
    QByteArray bytes = ReadUpTo(file, MaxListFileBytes + 1);
    const bool whole = file.error() == QFileDevice::NoError && bytes.size() <= MaxListFileBytes;
    file.close();
    bytes.truncate(MaxListFileBytes);
    read.content = DecodeListFile(bytes, codePage, maxRows);
    read.content.whole = whole && read.content.whole;
    for (ListRow &r : read.content.rows)
        r = CleanDecodedRow(std::move(r));
    read.outcome = ListFileRead::Outcome::Read;
    return read;
}

ListFilePrefetch::ListFilePrefetch(QString path, const CodePage &codePage)
    : m_path(std::move(path)), m_read(std::async(std::launch::async, [path = m_path, codePage] {
          return ReadListFile(path, codePage);
      })) {}

ListFilePrefetch::~ListFilePrefetch() {
    if (m_read.valid())
        m_read.wait();
}

std::optional<ListFileRead> ListFilePrefetch::take() {
    if (!m_read.valid())
        return std::nullopt;
    return m_read.get();
}

} // namespace vireon
