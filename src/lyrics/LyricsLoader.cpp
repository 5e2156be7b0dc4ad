// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyrics/LyricsLoader.h"

#include "core/Logging.h"
#include "lyrics/LrcCodec.h"
#include "lyrics/LrclibFetch.h"
#include "lyrics/LyricSearch.h"
#include "lyrics/LyricStore.h"
#include "platform/download/Downloads.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace vireon {

// Looks for a track's lyrics on disk and, when none load, makes one download attempt whose answers
// come back through signals. With a search host set, that is two downloads in a row, the result
// page and then the file it links to; with a blank host and an LRCLIB base, an LrclibFetch does
// the asking. m_query keeps the track asked for until the answers arrive. trackStarted() must be
// called at each track change: it cuts off replies for the last track and allows a new attempt.
LyricsLoader::LyricsLoader(LyricStore &store, Downloads &downloads, QString programHome, QString lyricsHost,
                           CodePage codePage, QString pageFolder, LrclibService lrclib, QObject *parent)
    : QObject(parent), m_store(store), m_downloads(downloads), m_home(std::move(programHome)),
      m_pageFolder(std::move(pageFolder)), m_host(std::move(lyricsHost)), m_codePage(std::move(codePage)),
      m_lrclib(std::move(lrclib)) {}

// Defined here because the header just forward-declares Download and LrclibFetch, and unique_ptr
// needs the complete types to delete them.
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
    // The extension alone decides how a file is read, so plain words must be kept under this one
    // to load as such again.
    if (path.endsWith(kPlainLyricsExtension, Qt::CaseInsensitive)) {
        m_store.loadPlain(PlainLyricLines(LrcEditorText(bytes, m_codePage)));
        m_loadedPath = path;
        Q_EMIT loaded();
        return true;
    }
    loadLyrics(DecodeLrc(bytes, m_codePage), path);
    m_loadedPath = path;
    return true;
}

// Leaves m_loadedPath to the caller, since fetched lyrics are shown before a file of them exists.
// Lyrics beyond the caps are still loaded, with a warning in the log.
void LyricsLoader::loadLyrics(const LrcLyrics &lyrics, const QString &origin) {
    if (lyrics.capped())
        qCWarning(lcLyrics).noquote()
            << "lyrics" << origin << "are beyond what is shown:" << lyrics.droppedLines << "lines and"
            << lyrics.droppedTags << "tags left out," << lyrics.cutTexts << "texts cut to" << kMaxLrcTextChars
            << "characters";
    m_store.load(lyrics);
    Q_EMIT loaded();
}

bool LyricsLoader::LoadLyrics(const LyricsQuery &query) {
    for (const QString &candidate : LyricCandidates(query))
        if (const QString found = FindFileNoCase(candidate); !found.isEmpty() && loadFile(found))
            return true;
    // Words without times that LRCLIB gave for the title before.
    if (!query.songName.trimmed().isEmpty())
        if (const QString plain = FindFileNoCase(LyricTarget(m_home, query.songName, kPlainLyricsExtension));
            !plain.isEmpty() && loadFile(plain))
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
    // release() leaves m_download null at once, so a new download can be stored there while the
    // old object waits for the event loop to delete it.
    m_download.release()->deleteLater();
}

void LyricsLoader::trackStarted() {
    dropDownload();
    if (m_lrclibFetch) {
        m_lrclibFetch->disconnect(this);
        m_lrclibFetch.release()->deleteLater();
    }
    m_downloadTried = false;
    m_loadedPath.clear();
}

void LyricsLoader::startDownload(const LyricsQuery &query) {
    // Set before anything can fail, so an attempt that ends early counts too and repeated lookups
    // of the same track don't ask again.
    m_downloadTried = true;
    m_query = query;
    if (m_host.trimmed().isEmpty() && !m_lrclib.base.trimmed().isEmpty()) {
        startLrclib(query);
        return;
    }
    const QUrl url = LyricSearchUrl(m_host, query.songName.trimmed(), m_codePage);
    // A blank name needs its own test, as LyricSearchUrl() checks the host and would build a valid
    // request with an empty word.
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
    // Frees m_download for the second stage, the download of the lyrics file started below.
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
    // The file is named after the song asked for, not after the link, so that a later lookup by
    // song name can find it.
    const QString target = LyricTarget(m_home, m_query.songName);
    QDir().mkpath(QFileInfo(target).path());
    m_download =
        m_downloads.DownloadFile(QUrl(link, QUrl::StrictMode), target, {10000, kMaxDownloadedLrcBytes});
    connect(m_download.get(), &Download::finished, this, [this](bool ok) { lyricsFetched(ok); });
}

// Calls loadFile() on the candidates rather than LoadLyrics(). A file that arrived but can't be
// found or read ends in failed().
void LyricsLoader::lyricsFetched(bool stored) {
    dropDownload();
    if (!stored) {
        failed();
        return;
    }
    Q_EMIT status(tr("歌词下载成功"));
    // One more look, which now finds the file; the next track never sees it.
    for (const QString &candidate : LyricCandidates(m_query))
        if (const QString found = FindFileNoCase(candidate); !found.isEmpty() && loadFile(found))
            return;
    failed();
}

void LyricsLoader::failed() { Q_EMIT status(tr("歌词下载失败")); }

void LyricsLoader::startLrclib(const LyricsQuery &query) {
    // The media's own title beats the row's, which may still be its file
    // name; nothing is asked for a track without a title.
    const QString title =
        !query.tagTitle.trimmed().isEmpty() ? query.tagTitle.trimmed() : query.songName.trimmed();
    if (title.isEmpty()) {
        failed();
        return;
    }
    QDir().mkpath(m_pageFolder); // a throw-away answer goes where the result page goes
    const LrclibTrack track{title, query.artist.trimmed(), query.album.trimmed(), query.durationSeconds};
    m_lrclibFetch = std::make_unique<LrclibFetch>(
        m_downloads,
        LrclibFetch::Options{m_lrclib.base, m_lrclib.userAgent,
                             QDir(m_pageFolder).filePath(QStringLiteral("LRCLIB.json"))},
        track);
    // Connected before start(), so no answer can be missed.
    connect(m_lrclibFetch.get(), &LrclibFetch::finished, this,
            [this](bool found, const LrclibLyrics &lyrics) { lrclibAnswered(found, lyrics); });
    if (!m_lrclibFetch->start()) {
        qCInfo(lcLyrics).noquote() << "LRCLIB cannot be asked at" << m_lrclib.base;
        // A false start() sends nothing and raises no finished(), so the lookup is deleted here
        // directly; left in place, it would make downloading() stay true.
        m_lrclibFetch.reset();
        failed();
    }
}

void LyricsLoader::lrclibAnswered(bool found, const LrclibLyrics &lyrics) {
    // Deleted later: this runs inside the lookup's own signal.
    m_lrclibFetch.release()->deleteLater();
    if (!found) {
        failed();
        return;
    }
    using Kind = LrclibLyrics::Kind;
    switch (lyrics.kind) {
    case Kind::Synced: {
        // Kept under the row's song name even when the media's own title was asked for, because
        // m_query.songName is what file lookups go by.
        const QString target = LyricTarget(m_home, m_query.songName);
        Q_EMIT status(tr("歌词下载成功"));
        loadLyrics(ParseLrc(lyrics.text), target);
        // The lyrics are already on show; a failed write costs just the kept copy, and
        // m_loadedPath then stays as it was rather than naming a file that was not written.
        if (keep(target, lyrics.text))
            m_loadedPath = target;
        return;
    }
    case Kind::Plain: {
        const QString target = LyricTarget(m_home, m_query.songName, kPlainLyricsExtension);
        Q_EMIT status(tr("歌词下载成功"));
        // Words without times bypass loadLyrics(), so loaded() has to be raised here.
        m_store.loadPlain(PlainLyricLines(lyrics.text));
        Q_EMIT loaded();
        if (keep(target, lyrics.text))
            m_loadedPath = target;
        return;
    }
    // The lookup itself succeeded here and in the next case, so a status goes out instead of
    // failed(), and the store is left as it is.
    case Kind::Instrumental:
        Q_EMIT status(tr("纯音乐，请欣赏"));
        return;
    case Kind::None:
        Q_EMIT status(tr("未找到歌词"));
        return;
    }
}

bool LyricsLoader::keep(const QString &target, const QString &text) {
    QDir().mkpath(QFileInfo(target).path());
    // QSaveFile writes to a temporary file and replaces the target on commit(). After a short
    // write or a failed flush commit() is not reached, so a file already at the target stays
    // whole.
    QSaveFile file(target);
    const QByteArray bytes = KeptLyricsBytes(text);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    qCWarning(lcLyrics).noquote() << "lyrics could not be kept at" << target << ":" << file.errorString();
    return false;
}

} // namespace vireon
