#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThreadPool>
#include <QWaitCondition>

namespace vireon {

// Replaces the list file atomically (QSaveFile: write, flush, rename), so a
// failed or interrupted write leaves the previous file whole. Background
// writes run one at a time on a worker, newest snapshot wins: a snapshot
// still waiting is dropped when a newer one comes, and a write never puts an
// older snapshot over a newer one.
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
    bool keepBackup(QString *errorText);

    const QString m_path;

    QMutex m_stateMutex; // guards the members below up to m_fileMutex
    QWaitCondition m_idle;
    QByteArray m_pending;
    quint64 m_pendingSequence = 0;
    quint64 m_nextSequence = 0;
    bool m_workerRunning = false;

    QMutex m_fileMutex; // held while the file is written; guards the two below
    quint64 m_writtenSequence = 0;
    bool m_backupPending = false;

    QThreadPool m_pool;
};

} // namespace vireon
