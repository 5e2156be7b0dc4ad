/*
 * Builds playlist rows from folders and entry lists on one worker thread and passes them in
 * batches to the owner's thread. A job travels from enqueue() through the locked queue to run()
 * and work(), and deliver() posts its rows back as queued calls. Each job carries the generation
 * it was queued under; cancel() raises that number, so batches already posted are dropped on
 * arrival. m_pending counts unfinished jobs and is left alone by the worker.
 */
#include "playlist/FolderScanner.h"

#include "playlist/MediaRow.h"
#include "playlist/PathNames.h"
#include "playlist/ScanFolder.h"

#include <QElapsedTimer>
#include <QMetaObject>

namespace vireon {

FolderScanner::FolderScanner(CodePage codePage, QObject *parent)
    : QObject(parent), m_codePage(std::move(codePage)) {
    qRegisterMetaType<QList<vireon::ListRow>>();
}

// m_stop is set under the lock so the worker cannot miss it between testing its wait condition and
// going to sleep. m_cancel cuts a running walk short, or join() would last until the walk ended.
FolderScanner::~FolderScanner() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_cancel = true;
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void FolderScanner::scanFolder(const QString &folder) { enqueue({0, folder, {}}); }

void FolderScanner::addEntries(const QList<ListRow> &entries) {
    if (!entries.isEmpty())
        enqueue({0, QString(), entries});
}

void FolderScanner::enqueue(Job job) {
    job.generation = m_generation.load();
    ++m_pending;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_worker.joinable())
            m_worker = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void FolderScanner::cancel() {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.clear();
        // The running job sees the flag; the next one queued clears it.
        m_cancel = true;
    }
    ++m_generation;
    // The cancelled jobs can no longer count themselves down, as their last batches fail the
    // generation test, so the count is zeroed and idle sent here.
    const bool wasBusy = m_pending > 0;
    m_pending = 0;
    if (wasBusy)
        Q_EMIT idle();
}

void FolderScanner::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Lifts the flag an earlier cancel() left: a job queued after it carries the new
            // number, say 1 against 1, and runs.
            m_cancel = job.generation != m_generation.load();
        }
        work(job);
    }
}

void FolderScanner::work(const Job &job) {
    QList<ListRow> batch;
    QElapsedTimer sinceFlush;
    sinceFlush.start();
    auto take = [&](ListRow row) {
        batch.append(std::move(row));
        // The time limit is tested only when a row arrives, so a long stretch without media files
        // flushes nothing.
        if (batch.size() >= BatchRows || sinceFlush.elapsed() >= FlushMs) {
            deliver(job.generation, std::exchange(batch, {}), false);
            sinceFlush.restart();
        }
    };
    if (!job.folder.isEmpty()) {
        ScanMediaFolder(
            job.folder, [&](const QString &path) { take(MediaFileRow(path, m_codePage)); }, &m_cancel);
    } else {
        for (const ListRow &entry : job.entries) {
            if (m_cancel)
                break;
            if (HasScheme(entry.path)) {
                take({entry.title.isEmpty() ? FileNameOf(entry.path) : entry.title, entry.artist,
                      QStringLiteral("00:00"), entry.path});
                continue;
            }
            bool tagsRead = false;
            ListRow row = MediaFileRow(entry.path, m_codePage, &tagsRead);
            // The entry's own texts are only a fallback for a file without readable tags, and its
            // artist then replaces the row's even when empty.
            if (!tagsRead && !entry.title.isEmpty()) {
                row.title = entry.title;
                row.artist = entry.artist;
            }
            take(std::move(row));
        }
    }
    // Sent even when empty or cut short, because the countdown to idle hangs on it.
    deliver(job.generation, std::move(batch), true);
}

void FolderScanner::deliver(quint64 generation, QList<ListRow> rows, bool last) {
    // Runs on the owner's thread; a scanner that is gone takes nothing.
    QMetaObject::invokeMethod(
        this,
        [this, generation, rows = std::move(rows), last] {
            if (generation != m_generation.load())
                return;
            if (!rows.isEmpty())
                Q_EMIT rowsFound(rows);
            // Two jobs count 2, 1, 0 and give one idle. The test for > 0 matters when a rowsFound
            // slot calls cancel(), which has already zeroed the count.
            if (last && m_pending > 0 && --m_pending == 0)
                Q_EMIT idle();
        },
        Qt::QueuedConnection);
}

} // namespace vireon
