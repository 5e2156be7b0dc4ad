/*
 * Saves snapshots of the list through two entrances, writeLater() for the worker's drain() loop
 * and writeNow() for the calling thread. Both end in write(), where m_fileMutex admits one at a
 * time and the sequence numbers tell which snapshot is newer. m_stateMutex covers only the
 * handover of the waiting snapshot and is released before any disk work, so queueing a snapshot
 * does not wait for the disk.
 */
#include "playlist/ListFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

#include <cerrno>

#include <utility>

namespace vireon {

namespace {

QString Reason(const QString &path, const QString &what) {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), what);
}

// QSaveFile::commit() alone renames a file whose buffered bytes did not all
// reach the disk (a short write when the disk fills up is no error to it), so
// the flush is checked first. Its reason is in errno: Qt has none for a short
// write.
bool FlushWhole(QSaveFile &file, QString *reason) {
    // Cleared first, so an error left by some earlier call is not reported as this one's.
    errno = 0;
    if (file.flush())
        return true;
    const int error = errno;
    *reason = error ? qt_error_string(error) : file.errorString();
    // The temporary file is given up and the target stays as it was.
    file.cancelWriting();
    return false;
}

} // namespace

ListFileWriter::ListFileWriter(QString path) : m_path(std::move(path)) { m_pool.setMaxThreadCount(1); }

// The wait for the pool is needed as well: drain() reports idle while it is still running on the
// pool's thread and using the members.
ListFileWriter::~ListFileWriter() {
    waitForIdle();
    m_pool.waitForDone();
}

void ListFileWriter::keepBackupBeforeFirstWrite() {
    QMutexLocker lock(&m_fileMutex);
    m_backupPending = true;
}

void ListFileWriter::writeLater(QByteArray bytes) {
    QMutexLocker lock(&m_stateMutex);
    // Overwrites a snapshot still waiting. Numbers start at 1, so a m_pendingSequence of 0 means
    // that nothing waits.
    m_pending = std::move(bytes);
    m_pendingSequence = ++m_nextSequence;
    if (m_workerRunning)
        return;
    m_workerRunning = true;
    m_pool.start([this] { drain(); });
}

void ListFileWriter::drain() {
    for (;;) {
        QByteArray bytes;
        quint64 sequence;
        {
            QMutexLocker lock(&m_stateMutex);
            // Tested and cleared under the lock writeLater() takes, so a new snapshot is either
            // seen here or finds m_workerRunning false and starts a worker.
            if (m_pendingSequence == 0) {
                m_workerRunning = false;
                m_idle.wakeAll();
                return;
            }
            bytes = std::exchange(m_pending, QByteArray());
            sequence = std::exchange(m_pendingSequence, 0);
        }
        QString error;
        if (!write(sequence, bytes, &error))
            qWarning().noquote() << "vireon: the playlist could not be saved:" << error;
    }
}

// Suppose the worker has taken snapshot 4 but not yet locked the file. This call draws 5; if it
// writes first, m_writtenSequence becomes 5 and the worker's 4 is skipped as a success.
bool ListFileWriter::writeNow(const QByteArray &bytes, QString *errorText) {
    quint64 sequence;
    {
        QMutexLocker lock(&m_stateMutex);
        m_pending.clear();
        m_pendingSequence = 0;
        sequence = ++m_nextSequence;
    }
    return write(sequence, bytes, errorText);
}

void ListFileWriter::waitForIdle() {
    QMutexLocker lock(&m_stateMutex);
    while (m_workerRunning)
        m_idle.wait(&m_stateMutex);
}

bool ListFileWriter::write(quint64 sequence, const QByteArray &bytes, QString *errorText) {
    QMutexLocker lock(&m_fileMutex);
    // A newer snapshot is already on disk: this one only would undo it.
    if (sequence <= m_writtenSequence)
        return true;
    if (m_backupPending) {
        if (!keepBackup(errorText))
            return false;
        // Cleared only once the copy exists, so after a failed copy the next write tries again
        // before touching the list file.
        m_backupPending = false;
    }
    QSaveFile file(m_path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        reason = file.errorString();
    } else if (FlushWhole(file, &reason) && !file.commit()) {
        reason = file.errorString();
    }
    if (!reason.isEmpty()) {
        if (errorText)
            *errorText = Reason(m_path, reason);
        return false;
    }
    // Advanced only after the commit, so a failed snapshot never counts as the newest on disk.
    m_writtenSequence = sequence;
    return true;
}

// Copied through QSaveFile too, so an older backup is replaced whole or not at all.
bool ListFileWriter::keepBackup(QString *errorText) {
    // With no list file there is nothing to lose, and the write may go ahead.
    if (!QFileInfo(m_path).isFile())
        return true;
    const auto fail = [&](const QString &path, const QString &what) {
        if (errorText)
            *errorText = Reason(path, QStringLiteral("could not keep a copy of the list that was not "
                                                     "read whole: %1")
                                          .arg(what));
        return false;
    };
    QFile source(m_path);
    if (!source.open(QIODevice::ReadOnly))
        return fail(m_path, source.errorString());
    QSaveFile backup(backupPath());
    if (!backup.open(QIODevice::WriteOnly))
        return fail(backupPath(), backup.errorString());
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        // An empty chunk alone does not tell a read error from the end of the file, and a copy cut
        // short must not be committed.
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return fail(m_path, source.errorString());
        QString reason;
        if (backup.write(chunk) != chunk.size())
            return fail(backupPath(), backup.errorString());
        if (!FlushWhole(backup, &reason))
            return fail(backupPath(), reason);
    }
    if (!backup.commit())
        return fail(backupPath(), backup.errorString());
    return true;
}

} // namespace vireon
