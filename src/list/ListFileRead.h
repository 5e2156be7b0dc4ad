// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "list/ListFile.h"
#include "list/ListFileWriter.h"

#include <QString>
#include <future>
#include <optional>

namespace vireon {

// Larger than any list of 32,767 rows of real paths; a bigger file is not read
// whole (and so kept as a backup before it is replaced).
constexpr qint64 MaxListFileBytes = qint64(128) << 20;

// What reading the list file found.
struct ListFileRead {
    enum class Outcome { Absent, Unreadable, Read };
    Outcome outcome = Outcome::Absent;
    DiskFile before;         // the file at the path just before the read
    QString error;           // Unreadable: the system's text
    ListFileContent content; // Read: the rows, cleaned as the list shows them
};

// Reads and decodes the list file at path in one pass, at most maxRows rows.
// A path that is no regular file is Absent. Safe on any thread.
ListFileRead ReadListFile(const QString &path, const CodePage &codePage, qsizetype maxRows = MaxListRows);

// Reads the list file on a worker from construction on, so that the read
// overlaps the building of the windows; take() waits for it and hands it over
// once. Destruction waits for a read still running.
class ListFilePrefetch {
public:
    ListFilePrefetch(QString path, const CodePage &codePage);
    ~ListFilePrefetch();

    ListFilePrefetch(const ListFilePrefetch &) = delete;
    ListFilePrefetch &operator=(const ListFilePrefetch &) = delete;

    const QString &path() const { return m_path; }
    // The read of every row (maxRows = MaxListRows); nothing after the first call.
    std::optional<ListFileRead> take();

private:
    const QString m_path;
    std::future<ListFileRead> m_read;
};

} // namespace vireon
