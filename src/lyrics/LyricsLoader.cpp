#include "lyrics/LyricsLoader.h"

#include "core/Logging.h"
#include "lyrics/LrcCodec.h"
#include "lyrics/LyricSearch.h"
#include "lyrics/LyricStore.h"
#include "platform/download/Downloads.h"

#include <QDir>
#include <QFileInfo>

namespace vireon {

LyricsLoader::LyricsLoader(LyricStore &store, Downloads &downloads, QString programHome, QString lyricsHost,
                           CodePage codePage, QString pageFolder, QObject *parent)
    : QObject(parent), m_store(store), m_downloads(downloads), m_home(std::move(programHome)),
      m_pageFolder(std::move(pageFolder)), m_host(std::move(lyricsHost)), m_codePage(std::move(codePage)) {}

LyricsLoader::~LyricsLoader() = default;

QString LyricsLoader::resultPagePath() const {
    return QDir(m_pageFolder).filePath(QStringLiteral("LRC.html"));
}

bool LyricsLoader::loadFile(const QString &path) {
    QByteArray bytes;
    if (!ReadCappedFile(path, kMaxLrcBytes, bytes)) {
        qCInfo(lcLyrics).noquote() << "lyrics file" << path << "could not be read";
        return false;
    }
    m_store.load(DecodeLrc(bytes, m_codePage));
    m_loadedPath = path;
    Q_EMIT loaded();
    return true;
}

bool LyricsLoader::LoadLyrics(const LyricsQuery &query) {
    for (const QString &candidate : LyricCandidates(query))
        if (const QString found = FindFileNoCase(candidate); !found.isEmpty() && loadFile(found))
            return true;
    if (!m_downloadTried)
        startDownload(query);
    return false;
}

// Deleted later: this may run inside the download's own signal. Disconnected
// first, so nothing it still says reaches the next track.
void LyricsLoader::dropDownload() {
    if (!m_download)
        return;
    m_download->disconnect(this);
    m_download.release()->deleteLater();
}

void LyricsLoader::trackStarted() {
    dropDownload();
    m_downloadTried = false;
    m_loadedPath.clear();
}

void LyricsLoader::startDownload(const LyricsQuery &query) {
    m_downloadTried = true;
    m_query = query;
    const QUrl url = LyricSearchUrl(m_host, query.songName.trimmed(), m_codePage);
    if (!url.isValid() || query.songName.trimmed().isEmpty()) {
        failed();
        return;
    }
    // A cache folder may not be there yet; a failure shows as a failed download.
    QDir().mkpath(m_pageFolder);
    m_download = m_downloads.DownloadFile(url, resultPagePath(), {10000, kMaxResultPageBytes});
    connect(m_download.get(), &Download::finished, this, [this](bool stored) { pageFetched(stored); });
}

void LyricsLoader::pageFetched(bool stored) {
    dropDownload();
    QByteArray page;
    if (!stored || !ReadCappedFile(resultPagePath(), kMaxResultPageBytes, page)) {
        failed();
        return;
    }
    const QString link = LrcLinkFromPage(page, m_codePage);
    if (link.isEmpty()) {
        qCInfo(lcLyrics) << "the lyric search page holds no usable link";
        failed();
        return;
    }
    const QString target = LyricTarget(m_home, m_query.songName);
    QDir().mkpath(QFileInfo(target).path());
    m_download =
        m_downloads.DownloadFile(QUrl(link, QUrl::StrictMode), target, {10000, kMaxDownloadedLrcBytes});
    connect(m_download.get(), &Download::finished, this, [this](bool ok) { lyricsFetched(ok); });
}

void LyricsLoader::lyricsFetched(bool stored) {
    dropDownload();
    if (!stored) {
        failed();
        return;
    }
    Q_EMIT status(QStringLiteral("歌词下载成功"));
    // One more look, which now finds the file; the next track never sees it.
    for (const QString &candidate : LyricCandidates(m_query))
        if (const QString found = FindFileNoCase(candidate); !found.isEmpty() && loadFile(found))
            return;
    failed();
}

void LyricsLoader::failed() { Q_EMIT status(QStringLiteral("歌词下载失败")); }

} // namespace vireon
