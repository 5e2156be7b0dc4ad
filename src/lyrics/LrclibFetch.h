// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lyrics/Lrclib.h"

#include <QObject>
#include <memory>

namespace vireon {

class Download;
class Downloads;

// One track's lookup in LRCLIB: /api/get for the exact track, then, when
// that finds nothing, /api/search by title and artist. Each answer is taken
// into a scratch file (the downloads write files), capped and time-limited
// as every download is. finished() is raised once; deleting the object
// before that drops the lookup, and nothing more is said.
class LrclibFetch : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString base;        // the LRCLIB base address
        QString userAgent;   // the program, its version, its home page
        QString scratchPath; // where an answer lies while it is read
    };
    LrclibFetch(Downloads &downloads, Options options, LrclibTrack track, QObject *parent = nullptr);
    ~LrclibFetch() override;

    // Asks; false (and nothing sent) when no request can be made of the
    // base address and the track.
    bool start();

Q_SIGNALS:
    // found: lyrics is what the database holds for the track (Kind::None:
    // nothing); otherwise the lookup failed (no answer, a broken one).
    void finished(bool found, const vireon::LrclibLyrics &lyrics);

private:
    void fetch(const QUrl &url, void (LrclibFetch::*then)(bool stored));
    void gotRecord(bool stored);
    void gotSearch(bool stored);
    QByteArray takeScratch();
    void end(bool found, const LrclibLyrics &lyrics);

    Downloads &m_downloads;
    Options m_options;
    LrclibTrack m_track;
    std::unique_ptr<Download> m_download;
};

} // namespace vireon
