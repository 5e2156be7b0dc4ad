// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <optional>

namespace vireon {

// Finds tracks' covers (CoverFileFor) on a worker thread, so a slow disk never
// holds the window, and keeps the recent answers, so MPRIS and the
// notification may ask as often as they like without touching a file.
class CoverLookup : public QObject {
    Q_OBJECT
public:
    // folder: where the covers are stored.
    explicit CoverLookup(QString folder = defaultFolder(), QObject *parent = nullptr);
    ~CoverLookup() override;

    // $XDG_CACHE_HOME/vireon/covers.
    static QString defaultFolder();

    // The stored cover of a playlist location: its path, or empty when it has
    // none (an address has none); nothing while it is looked for. A location
    // not asked for recently starts a look-up, which ends with found().
    std::optional<QString> coverOf(const QString &location);
    // The same as a file:// URL, empty while none is known.
    QString artUrlOf(const QString &location);

    // Bounds the store (PruneCoverStore) on the worker, before the look-ups
    // asked for after this call.
    void pruneStore();

Q_SIGNALS:
    // file: the stored cover's path, empty for none.
    void found(const QString &location, const QString &file);

private:
    void finished(const QString &location, const QString &file);

    QString m_folder;
    QHash<QString, QString> m_known;
    QSet<QString> m_looking;
    QThreadPool m_pool;
};

} // namespace vireon
