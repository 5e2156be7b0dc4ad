// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

namespace vireon {

// The playing track's own tags, read once per track off the UI thread by our
// own readers: the player decodes legacy ID3 texts as Latin-1, which would
// turn a good GBK title into garbage. Only local MP3 and ASF files are read;
// for anything else the player's own texts stand. The monitor, the lyrics
// window and the desktop all ask here.
class TrackTags : public QObject {
    Q_OBJECT
public:
    struct Tags {
        QString title, artist, album; // "" where the file has none
    };

    explicit TrackTags(CodePage codePage, QObject *parent = nullptr);
    ~TrackTags() override;

    // A track starts: its tags are read on a worker. A read of an earlier
    // track that has not finished is dropped when it does.
    void read(const QString &path);
    // The track read last (read()'s path), and whether its tags are in.
    QString path() const { return m_path; }
    bool ready() const { return m_ready; }
    // Empty texts until ready(), and for a file our readers do not read.
    const Tags &tags() const { return m_tags; }
    // ready() and readable by our own readers: these texts beat the player's.
    bool haveOwn() const { return m_ready && m_own; }

    // Local MP3, ASF and TagLib-read files (FLAC, Ogg, ...): the ones our own
    // readers read.
    static bool ReadsOwnTags(const QString &path);

    // Waits for the worker (tests and shutdown).
    void waitForReads() { m_pool.waitForDone(); }

Q_SIGNALS:
    // The tags of path() are in (only once, and only for the latest path).
    void tagsRead(const QString &path);

private:
    void arrived(quint64 generation, const QString &path, const Tags &tags, bool own);

    const CodePage m_codePage;
    QThreadPool m_pool;
    quint64 m_generation = 0;
    QString m_path;
    Tags m_tags;
    bool m_ready = false;
    bool m_own = false;
};

} // namespace vireon
