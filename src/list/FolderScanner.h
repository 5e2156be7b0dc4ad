// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "list/ListFile.h"

#include <QList>
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vireon {

// Makes rows off the UI thread: walks folders and reads tags on a worker and
// hands the rows to the owner's thread in batches, in the order the work was
// queued and the walk met the files. A folder of 10,000 files never holds the
// event loop, and the rows appear while the walk goes on.
class FolderScanner : public QObject {
    Q_OBJECT
public:
    explicit FolderScanner(CodePage codePage, QObject *parent = nullptr);
    // Ends the walk under way and waits for the worker.
    ~FolderScanner() override;

    // Every media file under the folder, in the walk's passes (ScanMediaFolder).
    void scanFolder(const QString &folder);
    // Rows for entries of a list: an address keeps its title and artist
    // (the title "" gives its file name); a file's tags come first, and where
    // they cannot be read the entry's title and artist, else the file name.
    void addEntries(const QList<ListRow> &entries);

    // Drops all queued and running work; no row of it arrives afterwards.
    void cancel();
    bool busy() const { return m_pending > 0; }

    // Rows handed over at most this many at a time, and at least every
    // FlushMs while rows are being found.
    static constexpr int BatchRows = 256;
    static constexpr int FlushMs = 15;
    // Threads beside the worker that read tags.
    static constexpr qsizetype MaxHelpers = 3;

Q_SIGNALS:
    void rowsFound(const QList<vireon::ListRow> &rows);
    // Everything queued so far has been handed over.
    void idle();

private:
    struct Job {
        quint64 generation;
        QString folder;
        QList<ListRow> entries;
    };
    void run();
    void work(const Job &job);
    ListRow rowFor(const ListRow &entry) const;
    void deliver(quint64 generation, QList<ListRow> rows, bool last);
    void enqueue(Job job);

    const CodePage m_codePage;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stop = false;
    std::atomic<quint64> m_generation{0};
    std::atomic_bool m_cancel{false};
    int m_pending = 0; // jobs not yet finished, counted on the owner's thread
    std::thread m_worker;
};

} // namespace vireon
