// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vireon {

// Names of the settings file's keys, in QSettings' "group/key" form.
namespace SettingsKey {
inline constexpr char LibraryHost[] = "hosts/library";
inline constexpr char LyricsHost[] = "hosts/lyrics";
inline constexpr char HomePage[] = "hosts/homepage";
inline constexpr char CodePage[] = "text/codepage";
inline constexpr char SkinFolder[] = "skin/folder";
inline constexpr char Lrclib[] = "lyrics/lrclib";
inline constexpr char LibraryRadio[] = "library/radio";
inline constexpr char Notify[] = "ui/notify";
inline constexpr char Language[] = "ui/language";
inline constexpr char ResumePosition[] = "playback/resume";
inline constexpr char ReplayGain[] = "sound/replaygain";
inline constexpr char SoundDevice[] = "sound/device";
} // namespace SettingsKey

struct Settings {
    QString libraryHost; // host[:port] of the online library site; empty: not set
    QString lyricsHost;  // host[:port] of the lyric search service; empty: not set
    QString homePage;    // what the about icon opens; empty: nothing
    // Legacy text files and ID3 texts without an encoding: a name the text
    // codecs know, or empty when the file names none (or one they do not
    // know): then the program takes the locale's (LocaleCodePageName).
    QByteArray codePage;
    QString skinFolder; // PNG faces overriding the default skin; empty: the default skin
    // Base address of the LRCLIB lyrics database, asked when lyricsHost is
    // empty; set empty, it is never asked.
    QString lrclib = QStringLiteral("https://lrclib.net");
    // Base address of the radio directory the library window searches while
    // no library host is set; not set: a server the directory lists; empty:
    // off.
    std::optional<QString> libraryRadio;
    // A desktop notification at each track change; "0" (or "false", "no",
    // "off") turns it off.
    bool notify = true;
    // The language of the interface: "zh" (or a zh locale name such as
    // "zh_CN"), "en"; empty: the locale's (ChooseUiLanguage).
    QString language;
    // "1": a start plays the remembered row from where the last session left
    // it. Off unless asked for: a player that starts making sound by itself
    // surprises more people than it pleases.
    bool resumePosition = false;
    // "off", "track" or "album": the loudness the tags' ReplayGain asks for.
    // Off unless asked for, as other players ship it.
    QString replayGain = QStringLiteral("off");
    QString soundDevice; // a PulseAudio sink name; empty: the server's default
};

// Reads the INI file at configPath; the program never writes it. A missing
// file gives the defaults. Each value is the text after "=" as written, with
// the blanks around it dropped and one pair of enclosing double quotes
// removed: commas, semicolons and backslashes stay (Qt's own INI reading
// would split "a, b" into a list, cut a URL at ";" and read "\n" as a line
// break). Lines starting with ";" or "#" are comments. An unknown code page
// is left unset, an unknown ReplayGain mode is off, each with a line on
// stderr.
Settings ReadSettings(const QString &configPath);

} // namespace vireon
