// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/CoverLookup.h"

#include "core/Logging.h"
#include "desktop/CoverArt.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace vireon {

namespace {
// A playlist is played a few tracks at a time; older answers are read again
// when asked for.
constexpr qsizetype kKeptAnswers = 64;
} // namespace

CoverLookup::CoverLookup(QString folder, QObject *parent) : QObject(parent), m_folder(std::move(folder)) {
    // One track after the other: a skip through ten tracks reads ten files in
    // turn instead of ten at once.
    m_pool.setMaxThreadCount(1);
}

CoverLookup::~CoverLookup() { m_pool.waitForDone(); }

QString CoverLookup::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(u"vireon/covers"_s);
}

std::optional<QString> CoverLookup::coverOf(const QString &location) {
    if (const auto known = m_known.constFind(location); known != m_known.cend())
        return *known;
    if (!m_looking.contains(location)) {
        m_looking.insert(location);
        m_pool.start([this, location, folder = m_folder] {
            const QString file = CoverFileFor(location, folder);
            // Queued to our thread; the destructor waits for this task, and
            // QObject's drops what was posted but not delivered.
            QMetaObject::invokeMethod(
                this, [this, location, file] { finished(location, file); }, Qt::QueuedConnection);
        });
    }
    return std::nullopt;
}

QString CoverLookup::artUrlOf(const QString &location) {
    const std::optional<QString> file = coverOf(location);
    return file && !file->isEmpty() ? QUrl::fromLocalFile(*file).toString(QUrl::FullyEncoded) : QString();
}

void CoverLookup::pruneStore() {
    m_pool.start([folder = m_folder] {
        if (const int removed = PruneCoverStore(folder))
            qCDebug(lcDesktop) << "removed" << removed << "covers used least lately from" << folder;
    });
}

void CoverLookup::finished(const QString &location, const QString &file) {
    m_looking.remove(location);
    if (m_known.size() >= kKeptAnswers)
        m_known.clear();
    m_known.insert(location, file);
    Q_EMIT found(location, file);
}

} // namespace vireon
