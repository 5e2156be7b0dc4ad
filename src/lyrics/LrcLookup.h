// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vireon {

// A name used as one file-name component: path separators, the characters a
// file name cannot hold on the systems lyrics are shared with (\ / : * ? " <
// > |), control characters and a leading "." (a hidden file the lookup never
// sees) become "_".
QString SafeFileName(const QString &name);

// A file name holds at most 255 bytes on the file systems in use (ext4, XFS,
// Btrfs, tmpfs); a saved file needs 7 more for its temporary twin
// ("name.XXXXXX") while it is written.
inline constexpr qsizetype kMaxFileNameBytes = 255;
inline constexpr qsizetype kTemporarySuffixBytes = 7;

// name + extension as one file name that the file system takes: name made
// safe and, when too long, cut at a character (never inside one) so that the
// whole, with its temporary twin's suffix, fits in kMaxFileNameBytes.
QString LyricFileName(const QString &name, QStringView extension);

// What the lookup knows of the playing track.
struct LyricsQuery {
    QString programHome;
    QString folder;             // the track's folder with its trailing "/"; empty for a network address
    QString songName;           // the title the playlist shows
    QString trackPath;          // the path or address the player plays
    QString artist;             // may be empty
    QString mediaName;          // the player's name of the media
    QString album = {};         // may be empty
    double durationSeconds = 0; // 0 while unknown
    QString tagTitle = {};      // the media's own title tag; may be empty
};

// The folder of lyrics in the program home, with its trailing "/".
QString LrcFolder(const QString &programHome);

// The files tried, in order: beside the track the one named after its title,
// after its own file name ("song.mp3" -> "song.lrc") and "artist - title.lrc";
// then in the Lrc folder the one named after the title and the one named
// after the media name. Names made safe, no name twice.
QStringList LyricCandidates(const LyricsQuery &query);

// Words without times fetched for a title are kept under this extension.
inline constexpr QStringView kPlainLyricsExtension = u".txt";

// Where a downloaded or newly saved file for the song goes: Lrc/<title>.lrc
// (the name cut as LyricFileName cuts it).
QString LyricTarget(const QString &programHome, const QString &songName, QStringView extension = u".lrc");

// The existing ordinary file that path names, its file name compared without
// regard to letter case (the exact spelling first); "" when there is none.
// Names starting with "." are hidden and never found.
QString FindFileNoCase(const QString &path);

// The first candidate that exists; "" when none does.
QString FindLyricsFile(const LyricsQuery &query);

// Reads a regular file of at most maxBytes; a folder, a named pipe or a longer
// file is no file to read.
bool ReadCappedFile(const QString &path, qsizetype maxBytes, QByteArray &bytes);

} // namespace vireon
