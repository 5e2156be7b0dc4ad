// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/TrackTags.h"

#include "list/PathNames.h"
#include "mediainfo/MediaInfo.h"
#include "mediainfo/TrackInfo.h"

namespace vireon {

TrackTags::TrackTags(CodePage codePage, QObject *parent) : QObject(parent), m_codePage(std::move(codePage)) {
    // One track at a time: a read that lags behind a new start is dropped.
    m_pool.setMaxThreadCount(1);
}

TrackTags::~TrackTags() { m_pool.waitForDone(); }

bool TrackTags::ReadsOwnTags(const QString &path) { return !HasScheme(path) && HasOwnTagReader(path); }

void TrackTags::read(const QString &path) {
    const quint64 generation = ++m_generation;
    m_path = path;
    m_tags = {};
    m_ready = false;
    m_own = false;
    if (!ReadsOwnTags(path)) {
        arrived(generation, path, {}, false);
        return;
    }
    m_pool.start([this, generation, path, codePage = m_codePage] {
        TrackInfo info;
        info.Path = path;
        const bool read = ReadMediaInfo(info, codePage);
        const Tags tags{info.Title, info.Artist, info.Album};
        // Back on the UI thread; dropped with this object if it is gone.
        QMetaObject::invokeMethod(
            this, [this, generation, path, tags, read] { arrived(generation, path, tags, read); },
            Qt::QueuedConnection);
    });
}

void TrackTags::arrived(quint64 generation, const QString &path, const Tags &tags, bool own) {
    if (generation != m_generation)
        return; // a later track started meanwhile
    m_tags = tags;
    m_own = own;
    m_ready = true;
    Q_EMIT tagsRead(path);
}

} // namespace vireon
