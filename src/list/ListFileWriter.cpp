// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/ListFileWriter.h"

#include "core/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>

#include <utility>

namespace vireon {

namespace {

// A failed step: errno taken at once (Qt's own text for a buffered write
// that failed is often "Unknown error").
struct Failure {
    int error = 0;
    QString text;
};

// Call it straight after the failing step. errno is read before errorString() so that nothing run
// in between can overwrite it.
Failure FailureOf(const QFileDevice &file) {
    const int error = errno;
    return {error, file.errorString()};
}

// QSaveFile::commit() alone renames a file whose buffered bytes did not all
// reach the disk (a short write when the disk fills up is no error to it), so
// the flush is checked first. Its reason is in errno: Qt has none for a short
// write.
bool FlushWhole(QSaveFile &file, Failure *failure) {
    // A call that succeeds need not clear errno, so a value left by older work could pass for the
    // reason. With 0 in place, WriteFailureText() falls back to Qt's text when the failing step
    // sets none.
    errno = 0;
    if (file.flush())
        return true;
    *failure = FailureOf(file);
    // After this commit() refuses to rename, so the target keeps its previous content even if a
    // caller goes on.
    file.cancelWriting();
    return false;
}

// Writes bytes to file, opened already; false with the reason on failure.
bool WriteWhole(QSaveFile &file, const QByteArray &bytes, Failure *failure) {
    errno = 0;
    // Bytes may still sit in the buffer after a full count, so this catches only what fails at
    // once; FlushWhole() catches the rest.
    if (file.write(bytes) != bytes.size()) {
        *failure = FailureOf(file);
        file.cancelWriting();
        return false;
    }
    return FlushWhole(file, failure);
}

} // namespace

QString WriteFailureText(const QString &path, int error, const QString &fallback) {
    QString cause;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        cause = QCoreApplication::translate("vireon::ListFileWriter", "磁盘空间不足");
        break;
    case EACCES:
    case EPERM:
        cause = QCoreApplication::translate("vireon::ListFileWriter", "没有写入权限");
        break;
    case EROFS:
        cause = QCoreApplication::translate("vireon::ListFileWriter", "只读文件系统");
        break;
    default:
        break;
    }
    // With error 0 there is no system text to look up, and Qt's own words stand in.
    const QString system = error ? qt_error_string(error) : fallback;
    // Both values go into one arg() call: a path that itself contains "%2" is then not taken for a
    // placeholder.
    const QString where = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), system);
    // The cause, then the system's words in brackets.
    return cause.isEmpty()
               ? where
               : QCoreApplication::translate("vireon::ListFileWriter", "%1（%2）").arg(cause, where);
}

// Any stat() failure, not only a missing file, gives the default value with exists false. Links
// are followed, so the identity is that of the target.
DiskFile DiskFile::at(const QString &path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    // Seconds and nanoseconds become one number, so two writes within a second can still differ: 2
    // s and 5 ns give 2000000005.
    return {true, static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino),
            static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// m_known is built from m_path, not from the moved-from path; this relies on m_path being declared
// first in the class.
ListFileWriter::ListFileWriter(QString path) : m_path(std::move(path)), m_known(DiskFile::at(m_path)) {
    m_pool.setMaxThreadCount(1);
}

// A snapshot still waiting is written too, since drain() goes idle only with nothing pending.
// drain() reports idle while it still holds m_stateMutex, so the pool is waited for as well: the
// task must have left before the members go.
ListFileWriter::~ListFileWriter() {
    waitForIdle();
    m_pool.waitForDone();
}

void ListFileWriter::keepBackupBeforeFirstWrite() {
    QMutexLocker lock(&m_fileMutex);
    m_backupPending = true;
}

void ListFileWriter::rememberDiskFile() { rememberDiskFile(DiskFile::at(m_path)); }

// Blocks while a write holds the file, so the value cannot land in the middle of write()'s
// comparison and update.
void ListFileWriter::rememberDiskFile(const DiskFile &file) {
    QMutexLocker lock(&m_fileMutex);
    m_known = file;
}

void ListFileWriter::writeLater(QByteArray bytes) {
    QMutexLocker lock(&m_stateMutex);
    m_pending = std::move(bytes);
    // Numbers start at 1, which leaves 0 to mean "nothing waiting"; an empty list is thus still a
    // snapshot to write.
    m_pendingSequence = ++m_nextSequence;
    // The running worker looks for a pending snapshot again before it stops, so no second task is
    // needed.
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
            // The check and the clearing of m_workerRunning share one lock. A writeLater() call
            // therefore either comes before and is seen here, or comes after and starts a new
            // worker.
            if (m_pendingSequence == 0) {
                m_workerRunning = false;
                m_idle.wakeAll();
                return;
            }
            // Taken out under the lock but written after it is released, so writeLater() never
            // waits for the disk.
            bytes = std::exchange(m_pending, QByteArray());
            sequence = std::exchange(m_pendingSequence, 0);
        }
        QString error;
        if (!write(sequence, bytes, &error))
            qCWarning(lcPlaylist).noquote() << "the playlist could not be saved:" << error;
    }
}

// The new number outranks whatever the worker holds. If drain() has taken snapshot 4 but not yet
// m_fileMutex, this one may be written first as 5, and 4 is then skipped in write().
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

// Worker and direct writes meet here; m_fileMutex is held from the sequence check to the last
// update, so they cannot interleave.
bool ListFileWriter::write(quint64 sequence, const QByteArray &bytes, QString *errorText) {
    QMutexLocker lock(&m_fileMutex);
    // A newer snapshot is already on disk: this one only would undo it.
    if (sequence <= m_writtenSequence)
        return true;
    const DiskFile onDisk = DiskFile::at(m_path);
    // A missing file does not count as changed: there is nothing to lose by writing.
    const bool changed = onDisk.exists && onDisk != m_known;
    if (changed && !m_backupPending)
        qCWarning(lcPlaylist).noquote()
            << QStringLiteral("%1 was changed by another program since it was read; it is kept as %2 "
                              "before it is replaced")
                   .arg(QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(backupPath()));
    // A failed copy returns with m_backupPending and m_known untouched, so the next write tries
    // the copy again before replacing anything.
    if (m_backupPending || changed) {
        if (!keepBackup(m_backupPending ? QStringLiteral("the list that was not read whole")
                                        : QStringLiteral("the list another program wrote"),
                        errorText))
            return false;
        m_backupPending = false;
    }
    QSaveFile file(m_path);
    Failure failure;
    errno = 0;
    bool done = file.open(QIODevice::WriteOnly);
    if (!done)
        failure = FailureOf(file);
    done = done && WriteWhole(file, bytes, &failure);
    if (done) {
        errno = 0;
        done = file.commit();
        if (!done)
            failure = FailureOf(file);
    }
    if (!done) {
        if (errorText)
            *errorText = WriteFailureText(m_path, failure.error, failure.text);
        return false;
    }
    // Set only after a successful commit, so a failed write does not block a later attempt.
    m_writtenSequence = sequence;
    // The rename put a new file in place, with its own inode and time. Without this the next write
    // would take our own file for another program's and back it up.
    m_known = DiskFile::at(m_path);
    return true;
}

// Copied through QSaveFile too, so an older backup is replaced whole or not at all.
bool ListFileWriter::keepBackup(const QString &what, QString *errorText) {
    // Returns false in every case, so each failing step can return it directly.
    const auto fail = [&](const QString &path, const Failure &failure) {
        if (errorText)
            *errorText = QStringLiteral("could not keep a copy of %1: %2")
                             .arg(what, WriteFailureText(path, failure.error, failure.text));
        return false;
    };
    QFile source(m_path);
    errno = 0;
    if (!source.open(QIODevice::ReadOnly)) {
        // Gone since it was looked at: nothing is left to keep.
        return !source.exists() || fail(m_path, FailureOf(source));
    }
    QSaveFile backup(backupPath());
    errno = 0;
    if (!backup.open(QIODevice::WriteOnly))
        return fail(backupPath(), FailureOf(backup));
    // Copied 1 MiB at a time to bound the memory used. An early return destroys backup
    // uncommitted, which leaves the older copy as it was.
    while (!source.atEnd()) {
        errno = 0;
        const QByteArray chunk = source.read(1 << 20);
        // An empty chunk alone may just be the end of the file; only together with an error is it
        // a failed read.
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return fail(m_path, FailureOf(source));
        Failure failure;
        if (!WriteWhole(backup, chunk, &failure))
            return fail(backupPath(), failure);
    }
    errno = 0;
    if (!backup.commit())
        return fail(backupPath(), FailureOf(backup));
    return true;
}

} // namespace vireon
