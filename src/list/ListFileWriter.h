// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThreadPool>
#include <QWaitCondition>

namespace vireon {

// The reason a write of path failed, for the save box and stderr: the common
// causes in words a user knows (磁盘空间不足, 没有写入权限, 只读文件系统), then
// the path and the system's own text. error is an errno value; 0 takes
// fallback as the system's text.
QString WriteFailureText(const QString &path, int error, const QString &fallback = {});

// Which file a path names right now: an edit by another program, or a file
// put in its place, changes at least one of these.
struct DiskFile {
    bool exists = false;
    quint64 device = 0, inode = 0;
    qint64 size = 0, mtimeNs = 0;
    bool operator==(const DiskFile &) const = default;
    static DiskFile at(const QString &path);
};

// Replaces the list file atomically (QSaveFile: write, flush, rename), so a
// failed or interrupted write leaves the previous file whole. Background
// writes run one at a time on a worker, newest snapshot wins: a snapshot
// still waiting is dropped when a newer one comes, and a write never puts an
// older snapshot over a newer one.
//
// A list is never replaced unseen: when the file on disk is not the one last
// read or written (another program wrote it, or put another file in its
// place), it is copied to backupPath() first and stderr says so.
class ListFileWriter {
public:
    explicit ListFileWriter(QString path);
    ~ListFileWriter(); // waits for a write in flight

    ListFileWriter(const ListFileWriter &) = delete;
    ListFileWriter &operator=(const ListFileWriter &) = delete;

    const QString &path() const { return m_path; }
    QString backupPath() const { return m_path + QStringLiteral(".bak"); }

    // The file on disk was not read whole: copy it to backupPath() before the
    // first write replaces it. If the copy cannot be made, nothing is written.
    void keepBackupBeforeFirstWrite();

    // The file at path() now is the one the program has read: later writes
    // replace it without a copy unless it changes. Taken at construction too,
    // so a reader that reads right after needs no call.
    void rememberDiskFile();
    // The same for a file seen by a read made elsewhere, at the moment it read.
    void rememberDiskFile(const DiskFile &file);

    // Writes on the worker; a failure is printed to stderr.
    void writeLater(QByteArray bytes);

    // Writes on the calling thread after a write in flight has finished; a
    // snapshot still waiting is dropped. Returns the reason on failure.
    bool writeNow(const QByteArray &bytes, QString *errorText = nullptr);

    // Returns once no background write is waiting or running.
    void waitForIdle();

private:
    void drain();
    bool write(quint64 sequence, const QByteArray &bytes, QString *errorText);
    bool keepBackup(const QString &why, QString *errorText);

    const QString m_path;

    QMutex m_stateMutex; // guards the members below up to m_fileMutex
    QWaitCondition m_idle;
    QByteArray m_pending;
    quint64 m_pendingSequence = 0;
    quint64 m_nextSequence = 0;
    bool m_workerRunning = false;

    QMutex m_fileMutex; // held while the file is written; guards the three below
    quint64 m_writtenSequence = 0;
    bool m_backupPending = false;
    DiskFile m_known; // the file last read or written

    QThreadPool m_pool;
};

} // namespace vireon
