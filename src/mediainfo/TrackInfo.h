// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace vireon {

// What the tag readers learn about a file. Members in this order.
struct TrackInfo {
    QString Path;
    int32_t Kind = 0;
    QString Title;
    QString Artist;
    QString Album;
    QString Year;
    QString Lyrics;
    QString Lyricist;
    QString Composer;
    QString BitRate;     // "128Kbps"
    QString SampleRate;  // "44.1KHz"
    int32_t Seconds = 0; // the length, truncated to whole seconds; 0 while unknown

    bool operator==(const TrackInfo &) const = default;
};

// Media kind bits.
enum MediaKind : int32_t {
    MediaMidi = 1,
    MediaMp3 = 2,
    MediaAsf = 4,
    MediaVideo = 8,
    MediaWave = 16,
};

} // namespace vireon
