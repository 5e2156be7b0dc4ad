// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: what a hand-written vireon.conf gives the program.
#include "platform/session/Settings.h"

#include "SessionTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {

// Returns the path of the new file. The bytes are on disk by then, because the QFile closes as it
// goes out of scope. The caller must keep dir alive while it uses the path, since QTemporaryDir
// deletes its folder when destroyed.
QString WriteConfig(const QTemporaryDir &dir, const QByteArray &bytes) {
    const QString path = dir.filePath(QStringLiteral("vireon.conf"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

// One line of the file and the text expected back from it. The name also becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct ValueCase {
    const char *name;
    QByteArray line; // under [hosts]
    QString homePage;
};

// GoogleTest finds this by the argument's type and prints the row's name in place of the struct's
// contents.
void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.name; }

class SettingsValueTest : public testing::TestWithParam<ValueCase> {};

// A value comes back as the text the user wrote.
TEST_P(SettingsValueTest, KeepsTheTextAsWritten) {
    QTemporaryDir dir;
    const QString path = WriteConfig(dir, "[hosts]\n" + GetParam().line + "\n");
    EXPECT_EQ(ReadSettings(path).homePage, GetParam().homePage);
}

// Blanks are trimmed outside quotes and kept inside them. Only one enclosing pair of quotes goes:
// "a","b" loses its first and last quote and becomes a","b, while a lone quote has no partner and
// stays. Commas, semicolons, backslashes and any further equals sign are plain text within a
// value.
const ValueCase kValueCases[] = {
    {"Plain", "homepage=http://example.com/", "http://example.com/"},
    {"Comma", "homepage=a,b", "a,b"},
    {"CommaAndSpace", "homepage=a, b", "a, b"},
    {"ManyCommas", "homepage=a,,b, ,c", "a,,b, ,c"},
    {"QuotedKeepsInnerBlanks", "homepage=\"  a, b  \"", "  a, b  "},
    {"OnlyOuterQuotesGo", "homepage=\"a\",\"b\"", "a\",\"b"},
    {"LoneQuote", "homepage=\"", "\""},
    {"BlanksAroundTrimmed", "  homepage  =   http://x/  ", "http://x/"},
    {"SemicolonInUrl", "homepage=http://x/?a=1;b=2", "http://x/?a=1;b=2"},
    {"BackslashKept", "homepage=C:\\new\\table", "C:\\new\\table"},
    {"EqualsInValue", "homepage=http://x/?q=a=b", "http://x/?q=a=b"},
    {"Empty", "homepage=", ""},
    {"Chinese", "homepage=http://例子.中国/歌", "http://例子.中国/歌"},
};

// Names each test after its row, such as Table/SettingsValueTest.KeepsTheTextAsWritten/Comma, so
// that a single row can be run with a filter.
INSTANTIATE_TEST_SUITE_P(Table, SettingsValueTest, testing::ValuesIn(kValueCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Written on another system: a byte-order mark and CRLF line ends.
TEST(ReadSettings, TheDocumentedExampleFile) {
    QTemporaryDir dir;
    // The mark sits directly before [hosts], so the three host values are found only if it is
    // skipped. The exact comparisons below also fail if a carriage return stays on the end of a
    // value.
    const QString path = WriteConfig(dir, "\xEF\xBB\xBF[hosts]\r\n"
                                          "; host[:port] of the online library site; empty: not set\r\n"
                                          "library=music.example.com\r\n"
                                          "# another comment\r\n"
                                          "lyrics=lyrics.example.com:8080\r\n"
                                          "homepage=http://example.com/\r\n"
                                          "\r\n"
                                          "[text]\r\n"
                                          "codepage=GBK\r\n"
                                          "[skin]\r\n"
                                          "folder=/home/u/皮肤\r\n"
                                          "[playback]\r\n"
                                          "resume=1\r\n");
    // The bytes are taken in a lambda so that the file is closed again before ReadSettings opens
    // it.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const Settings s = ReadSettings(path);
    EXPECT_EQ(s.libraryHost, u"music.example.com");
    EXPECT_EQ(s.lyricsHost, u"lyrics.example.com:8080");
    EXPECT_EQ(s.homePage, u"http://example.com/");
    EXPECT_EQ(s.codePage, "GBK");
    EXPECT_EQ(s.skinFolder, u"/home/u/皮肤");
    EXPECT_TRUE(s.resumePosition);

    // Read afresh from disk and compared byte for byte, so even a changed line end or a dropped
    // mark would show.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << "the settings file is never written";
}

// A missing file is a normal case: defaults, no warning, and no file created by the reading. A
// path that exists but cannot be read as a file does warn, as a later test checks.
TEST(ReadSettings, MissingFileGivesTheDefaults) {
    QTemporaryDir dir;
    WarningCapture warnings;
    const Settings s = ReadSettings(dir.filePath(QStringLiteral("none.conf")));
    EXPECT_EQ(s.codePage, "") << "not set: the locale's";
    EXPECT_TRUE(s.libraryHost.isEmpty() && s.lyricsHost.isEmpty() && s.homePage.isEmpty());
    EXPECT_TRUE(s.skinFolder.isEmpty());
    EXPECT_FALSE(s.resumePosition) << "a start makes no sound by itself unless asked";
    EXPECT_EQ(s.replayGain, u"off") << "the tags change no loudness unless asked";
    EXPECT_TRUE(s.soundDevice.isEmpty());
    EXPECT_TRUE(warnings.lines().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.conf"))));
}

// The key library occurs three times, and only the one under [hosts] may count. The line without
// an equals sign is passed over and does not stop the [hosts] section after it from being read.
TEST(ReadSettings, KeysBelongToTheirSection) {
    QTemporaryDir dir;
    // A key before any section, or in another section, is not a host.
    const QString path = WriteConfig(dir, "library=wrong\n[skin]\nlibrary=wrong\nfolder=a\nfolder=b\n"
                                          "not a key line\n[hosts]\nlibrary=right\n");
    const Settings s = ReadSettings(path);
    EXPECT_EQ(s.libraryHost, u"right");
    EXPECT_EQ(s.skinFolder, u"b") << "the last of a repeated key wins";
}

// An unknown name gives the same empty result as an unset one; the warning is what tells the two
// apart. A known name comes back as it was written.
TEST(ReadSettings, CodePageNamesAndTheFallback) {
    struct Case {
        QByteArray written, used;
        bool warned;
    } const cases[] = {
        {"GB18030", "GB18030", false}, {"GBK", "GBK", false}, {"Big5", "Big5", false},
        {"UTF-8", "UTF-8", false},     {"", "", false},       {"klingon-1", "", true},
        {"代码页", "", true},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = WriteConfig(dir, "[text]\ncodepage=" + c.written + "\n");
        // Made anew for each row, because the constructor empties the shared list of lines; a
        // warning from an earlier row would otherwise count here. It must stand before the call to
        // ReadSettings to catch what that reports.
        WarningCapture warnings;
        EXPECT_EQ(ReadSettings(path).codePage, c.used) << c.written.constData();
        EXPECT_EQ(!warnings.lines().isEmpty(), c.warned) << c.written.constData();
        if (c.warned) {
            // Checked only where a warning is due: the text has to tell the user what is used
            // instead.
            EXPECT_TRUE(warnings.text().contains(u"the locale's"));
        }
    }
}

// "Album" shows that letter case does not matter and that the result is in lower case. "on" and
// "track;album" are no known modes, so they fall back to off with a warning, while an empty value
// gives off silently.
TEST(ReadSettings, SoundModesAndDevice) {
    struct Case {
        QByteArray written;
        QString replayGain;
        bool warned;
    } const cases[] = {
        {"off", u"off"_s, false},        {"track", u"track"_s, false}, {"album", u"album"_s, false},
        {"Album", u"album"_s, false},    {"", u"off"_s, false},        {"on", u"off"_s, true},
        {"track;album", u"off"_s, true},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        // The device line follows the mode in every row, so a rejected mode must not cost the
        // reader the next key.
        const QString path = WriteConfig(dir, "[sound]\nreplaygain=" + c.written +
                                                  "\ndevice=alsa_output.usb-音箱.analog-stereo\n");
        WarningCapture warnings;
        const Settings s = ReadSettings(path);
        EXPECT_EQ(s.replayGain, c.replayGain) << c.written.constData();
        EXPECT_EQ(s.soundDevice, u"alsa_output.usb-音箱.analog-stereo");
        EXPECT_EQ(!warnings.lines().isEmpty(), c.warned) << c.written.constData();
    }
}

// Only a clear no turns notifications off: 0, off, false or no, with "Off" showing that case is
// ignored and the quoted "0" that quotes are removed first. An empty value counts as not set and
// leaves them on.
TEST(ReadSettings, TrackNotificationsAreOnUnlessTurnedOff) {
    struct Case {
        QByteArray file;
        bool notify;
    } const cases[] = {
        {"", true},
        {"[ui]\nnotify=1\n", true},
        {"[ui]\nnotify=0\n", false},
        {"[ui]\nnotify = \"0\"\n", false},
        {"[ui]\nnotify=Off\n", false},
        {"[ui]\nnotify=false\n", false},
        {"[ui]\nnotify=no\n", false},
        {"[ui]\nnotify=\n", true},
        {"[hosts]\nnotify=0\n", true}, // another section's key
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        // Writing and reading fit in one expression because dir outlives it; each row has a folder
        // of its own.
        EXPECT_EQ(ReadSettings(WriteConfig(dir, c.file)).notify, c.notify) << c.file.constData();
    }
}

// Empty stands for the locale's language. It comes without a warning when the key is unset, empty
// or in another section, and with one when the value names no known language.
TEST(ReadSettings, TheLanguageIsKeptWhenItNamesOneElseLeftToTheLocale) {
    struct Case {
        QByteArray file;
        const char *language;
        bool warned;
    } const cases[] = {
        {"", "", false},
        {"[ui]\nlanguage=en\n", "en", false},
        {"[ui]\nlanguage = \"zh_CN\"\n", "zh_CN", false},
        {"[ui]\nlanguage=\n", "", false},
        {"[ui]\nlanguage=klingon\n", "", true},
        {"[text]\nlanguage=en\n", "", false}, // another section's key
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = WriteConfig(dir, c.file);
        WarningCapture warnings;
        EXPECT_EQ(ReadSettings(path).language, QString::fromUtf8(c.language)) << c.file.constData();
        EXPECT_EQ(!warnings.lines().isEmpty(), c.warned) << c.file.constData();
    }
}

TEST(ReadSettings, UnreadableFileIsReportedAndGivesTheDefaults) {
    QTemporaryDir dir;
    // A folder where the file should be: readable by root too, so this holds for every user.
    WarningCapture warnings;
    // Passes the temporary folder itself as the settings path, so the path exists but cannot be
    // opened as a file.
    const Settings s = ReadSettings(dir.path());
    EXPECT_EQ(s.codePage, "");
    EXPECT_FALSE(warnings.lines().isEmpty());
}

} // namespace

// LRCLIB is asked by default; a base address of one's own replaces it, and
// an empty one turns it off.
TEST(ReadSettings, TheLrclibBaseAddress) {
    // In the table a file given as {} means that no file is written at all, which is different
    // from a file that lacks the key. Both lead to the default address.
    struct Case {
        const char *name;
        QByteArray file;
        QString lrclib;
    } const cases[] = {
        {"no settings file", {}, u"https://lrclib.net"_s},
        {"not named", "[hosts]\nlyrics=\n", u"https://lrclib.net"_s},
        {"another server", "[lyrics]\nlrclib = http://127.0.0.1:8080/lrclib \n",
         u"http://127.0.0.1:8080/lrclib"_s},
        {"empty: off", "[lyrics]\nlrclib=\n", QString()},
        {"in another section", "[hosts]\nlrclib=http://x/\n", u"https://lrclib.net"_s},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        // isNull() is the right question here, not isEmpty(): a null array stands for no file,
        // while an empty but non-null one would still be written out.
        const QString path = c.file.isNull() ? dir.filePath(u"none.conf"_s) : WriteConfig(dir, c.file);
        // Qt treats a null and an empty QString as equal, so the "off" row requires only that the
        // address is empty. The row with another server also checks that the blanks around its
        // address are trimmed.
        EXPECT_EQ(ReadSettings(path).lrclib, c.lrclib) << c.name;
    }
}
