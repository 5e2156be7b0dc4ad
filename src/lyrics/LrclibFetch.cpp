// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyrics/LrclibFetch.h"

#include "core/Logging.h"
#include "lyrics/LrcLookup.h"
#include "platform/download/Downloads.h"

#include <QFile>

namespace vireon {

namespace {
constexpr int kTimeoutMs = 10000; // for each answer, as for every lyric download
}

LrclibFetch::LrclibFetch(Downloads &downloads, Options options, LrclibTrack track, QObject *parent)
    : QObject(parent), m_downloads(downloads), m_options(std::move(options)), m_track(std::move(track)) {}

LrclibFetch::~LrclibFetch() {
    if (m_download)
        m_download->disconnect(this);
}

bool LrclibFetch::start() {
    const QUrl url = LrclibGetUrl(m_options.base, m_track);
    if (!url.isValid() || m_options.scratchPath.isEmpty())
        return false;
    fetch(url, &LrclibFetch::gotRecord);
    return true;
}

void LrclibFetch::fetch(const QUrl &url, void (LrclibFetch::*then)(bool stored)) {
    m_download = m_downloads.DownloadFile(url, m_options.scratchPath,
                                          {kTimeoutMs, kMaxLrclibReplyBytes, m_options.userAgent});
    connect(m_download.get(), &Download::finished, this,
            [this, then](bool stored) { (this->*then)(stored); });
}

// The answer, read once and removed: it is of no use after this lookup.
QByteArray LrclibFetch::takeScratch() {
    QByteArray bytes;
    if (!ReadCappedFile(m_options.scratchPath, kMaxLrclibReplyBytes, bytes))
        bytes.clear();
    QFile::remove(m_options.scratchPath);
    return bytes;
}

void LrclibFetch::gotRecord(bool stored) {
    // Deleted later: this runs inside the download's own signal.
    m_download.release()->deleteLater();
    if (stored) {
        const auto lyrics = LrclibRecordLyrics(takeScratch());
        if (lyrics && lyrics->kind != LrclibLyrics::Kind::None) {
            end(true, *lyrics);
            return;
        }
        if (!lyrics)
            qCInfo(lcLyrics) << "LRCLIB's record is no JSON object; searching instead";
    }
    // Not found (404), or a record without lyrics: the search may know a
    // release of another album or length.
    const QUrl url = LrclibSearchUrl(m_options.base, m_track);
    fetch(url, &LrclibFetch::gotSearch);
}

void LrclibFetch::gotSearch(bool stored) {
    m_download.release()->deleteLater();
    if (!stored) {
        end(false, {});
        return;
    }
    const auto best = LrclibBestMatch(takeScratch(), m_track.durationSeconds);
    if (!best) {
        qCInfo(lcLyrics) << "LRCLIB's search answer is no JSON list";
        end(false, {});
        return;
    }
    end(true, *best);
}

void LrclibFetch::end(bool found, const LrclibLyrics &lyrics) { Q_EMIT finished(found, lyrics); }

} // namespace vireon
