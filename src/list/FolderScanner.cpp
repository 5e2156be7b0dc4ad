// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/FolderScanner.h"

#include "core/Logging.h"

#include "list/MediaRow.h"
#include "list/PathNames.h"
#include "list/ScanFolder.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace vireon {

FolderScanner::FolderScanner(CodePage codePage, QObject *parent)
    : QObject(parent), m_codePage(std::move(codePage)) {
    qRegisterMetaType<QList<vireon::ListRow>>();
}

FolderScanner::~FolderScanner() {
    {
        // m_stop is set under the lock so the worker cannot miss it between its test and its
        // sleep. m_cancel follows: run() now returns before it could clear the flag, so the
        // running job ends early and join() does not wait for the whole scan.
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
    // The stamp ties the job's deliveries to the present generation; m_pending counts the job
    // until its last delivery.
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
    // Deliveries already posted carry the old number and are dropped, so their jobs can no longer
    // count m_pending down; it is set to zero here and idle is sent at once.
    ++m_generation;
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
            // Clears a cancel meant for an earlier job, while a job whose generation has passed
            // starts cancelled.
            m_cancel = job.generation != m_generation.load();
        }
        work(job);
    }
}

ListRow FolderScanner::rowFor(const ListRow &entry) const {
    // A bare local path takes everything from the file.
    if (entry.title.isEmpty() && entry.artist.isEmpty() && !HasScheme(entry.path))
        return MediaFileRow(entry.path, m_codePage);
    if (HasScheme(entry.path))
        return {entry.title.isEmpty() ? MediaTitleOf(entry.path) : entry.title, entry.artist,
                entry.time.isEmpty() ? QStringLiteral("00:00") : entry.time, entry.path};
    bool tagsRead = false;
    ListRow row = MediaFileRow(entry.path, m_codePage, &tagsRead);
    // Tags read from the file win; the entry's title and artist stand in when there were none.
    if (!tagsRead && !entry.title.isEmpty()) {
        row.title = entry.title;
        row.artist = entry.artist;
    }
    // "00:00" counts as not known: an entry time of "03:15" replaces it.
    if (row.time == u"00:00" && !entry.time.isEmpty())
        row.time = entry.time;
    return row;
}

void FolderScanner::work(const Job &job) {
    QList<ListRow> entries = job.entries;
    if (!job.folder.isEmpty())
        ScanMediaFolder(
            job.folder,
            [&](const QString &path) {
                entries.append({{}, {}, {}, path});
            },
            &m_cancel, m_codePage);

    // The list file holds a row a line: a path with a line break could only
    // be kept as another, missing file. Such files are left out, and said.
    const auto broken =
        std::remove_if(entries.begin(), entries.end(), [](const ListRow &e) { return HasLineBreak(e.path); });
    if (const qsizetype leftOut = entries.end() - broken; leftOut > 0) {
        qCWarning(lcPlaylist).noquote()
            << QStringLiteral("%1 files were not added: their names hold a line break, which the list file "
                              "cannot keep (%2)")
                   .arg(leftOut)
                   .arg(QString(broken->path).replace(u'\n', u"\\n"_s).replace(u'\r', u"\\r"_s));
        entries.erase(broken, entries.end());
    }

    // The tags are read by a few threads a chunk at a time; the rows are
    // handed over strictly in order, as soon as the chunks before are done.
    constexpr qsizetype Chunk = 32;
    // Rounded up: 70 entries make 3 chunks, the last with 6. With no entries there are none, and
    // the loops below are passed over.
    const qsizetype chunks = (entries.size() + Chunk - 1) / Chunk;
    // Sized once and never grown, so threads can fill the slots of different chunks without a
    // lock.
    std::vector<ListRow> rows(entries.size());
    std::vector<std::atomic_bool> done(chunks);
    std::atomic<qsizetype> next{0};
    std::mutex doneMutex;
    std::condition_variable doneWake;
    auto readChunk = [&]() -> bool {
        const qsizetype c = next++;
        if (c >= chunks || m_cancel)
            return false;
        for (qsizetype i = c * Chunk; i < std::min(entries.size(), (c + 1) * Chunk); ++i)
            rows[i] = rowFor(std::as_const(entries)[i]); // const: no thread may detach the shared list
        {
            // Set under the lock so the delivering thread cannot test the flag and then sleep
            // through the notice.
            std::lock_guard lock(doneMutex);
            done[c] = true;
        }
        doneWake.notify_all();
        return true;
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // This thread reads chunks too, hence chunks - 1: with 3 chunks there are at most 2 helpers.
    const qsizetype helperCount = std::min<qsizetype>({std::max(1u, cores - 1), MaxHelpers, chunks - 1});
    std::vector<std::thread> helpers;
    for (qsizetype h = 0; h < helperCount; ++h)
        helpers.emplace_back([&] {
            while (readChunk()) {
            }
        });

    QList<ListRow> batch;
    QElapsedTimer sinceFlush;
    sinceFlush.start();
    // Chunks can finish in any order, but just the next one due is handed over. While it is not
    // done this thread reads another chunk itself, and waits when none is left.
    for (qsizetype delivered = 0; delivered < chunks && !m_cancel;) {
        if (done[delivered]) {
            for (qsizetype i = delivered * Chunk; i < std::min(entries.size(), (delivered + 1) * Chunk); ++i)
                batch.append(std::move(rows[i]));
            ++delivered;
            if (batch.size() >= BatchRows || sinceFlush.elapsed() >= FlushMs) {
                deliver(job.generation, std::exchange(batch, {}), false);
                sinceFlush.restart();
            }
        } else if (!readChunk()) {
            std::unique_lock lock(doneMutex);
            // cancel() does not signal doneWake, so the timeout bounds how long a cancel goes
            // unseen.
            doneWake.wait_for(lock, std::chrono::milliseconds(50),
                              [&] { return done[delivered] || m_cancel; });
        }
    }
    // The helpers use this call's locals by reference, so they must end before it returns.
    for (std::thread &t : helpers)
        t.join();
    // Sent even when cancelled or empty, as the last delivery is what counts the job off.
    deliver(job.generation, m_cancel ? QList<ListRow>() : std::move(batch), true);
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
            if (last && m_pending > 0 && --m_pending == 0)
                Q_EMIT idle();
        },
        Qt::QueuedConnection);
}

} // namespace vireon
