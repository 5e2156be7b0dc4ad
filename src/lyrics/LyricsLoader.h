// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "lyrics/LrcCodec.h"
#include "lyrics/LrcLookup.h"

#include <QObject>
#include <memory>

namespace vireon {

class Download;
class Downloads;
class LrclibFetch;
class LyricStore;
struct LrclibLyrics;

// The LRCLIB database, asked when no lyric search host is set.
struct LrclibService {
    QString base;      // empty: never asked
    QString userAgent; // names the program, its version and its home page
};

// Finds the playing track's LRC file and loads it into the store; when there
// is none, fetches one from the lyric search service (or, with no host set,
// from LRCLIB), at most once per track and without blocking. A reply that
// arrives after the track changed is dropped.
class LyricsLoader : public QObject {
    Q_OBJECT
public:
    // pageFolder: where the search's result page is kept.
    LyricsLoader(LyricStore &store, Downloads &downloads, QString programHome, QString lyricsHost,
                 CodePage codePage, QString pageFolder, LrclibService lrclib = {}, QObject *parent = nullptr);
    ~LyricsLoader() override;

    // Loads the first candidate that can be read; otherwise starts the
    // download, unless one ran for this track. True when a file was loaded.
    bool LoadLyrics(const LyricsQuery &query);
    // Loads one file into the store; false (and the store untouched) when it
    // cannot be read. A file of words without times (".txt", as LRCLIB's
    // plain lyrics are kept) loads as such.
    bool loadFile(const QString &path);
    // The file the store holds; "" when none.
    QString loadedPath() const { return m_loadedPath; }

    // A new track: the download under way is dropped, the next lookup may
    // download again.
    void trackStarted();
    bool downloading() const { return m_download != nullptr || m_lrclibFetch != nullptr; }

    // Where the search result page is kept.
    QString resultPagePath() const;
    const QString &lyricsHost() const { return m_host; }
    const CodePage &codePage() const { return m_codePage; }

Q_SIGNALS:
    // The store holds a file's lines now.
    void loaded();
    // "歌词下载成功" or "歌词下载失败", for the current-line box.
    void status(const QString &text);

private:
    void startDownload(const LyricsQuery &query);
    void pageFetched(bool stored);
    void lyricsFetched(bool stored);
    void failed();
    void dropDownload();
    void startLrclib(const LyricsQuery &query);
    void lrclibAnswered(bool found, const LrclibLyrics &lyrics);
    // Keeps what was fetched at target; false (with a line on stderr) when
    // it cannot be written.
    bool keep(const QString &target, const QString &text);
    void loadLyrics(const LrcLyrics &lyrics, const QString &origin);

    LyricStore &m_store;
    Downloads &m_downloads;
    QString m_home;
    QString m_pageFolder;
    QString m_host;
    CodePage m_codePage;
    QString m_loadedPath;
    bool m_downloadTried = false;
    std::unique_ptr<Download> m_download;
    LrclibService m_lrclib;
    std::unique_ptr<LrclibFetch> m_lrclibFetch;
    LyricsQuery m_query; // of the download under way
};

} // namespace vireon
