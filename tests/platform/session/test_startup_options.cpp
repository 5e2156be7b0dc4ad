// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, the program home and the config path.
#include "platform/session/ProgramHome.h"
#include "platform/session/StartupOptions.h"

#include "SessionTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vireon;

namespace {

using L = QStringList;
using Action = StartupOptions::Action;

// One row of the table: `args` is the command line without the program's name, the other fields
// are what parsing it must give. A row may stop after `operands`; the defaults then expect no
// --enqueue, a normal run and no error.
struct ParseCase {
    const char *name;
    QStringList args;
    QString home, config;
    QStringList operands;
    bool enqueue = false;
    Action action = Action::Run;
    const char *error = nullptr; // a word the error must hold; nullptr: no error
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in its messages.
// Without it the raw bytes of the struct would be printed.
void PrintTo(const ParseCase &c, std::ostream *os) { *os << c.name; }

class ParseCommandLineTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, TakesOurOptionsSkipsQtsAndKeepsTheOperandsInOrder) {
    const ParseCase &c = GetParam();
    const StartupOptions o = ParseCommandLine(c.args);
    EXPECT_EQ(o.home, c.home);
    EXPECT_EQ(o.config, c.config);
    // Compared for rows with an error too: operands read before or around the bad option are still
    // kept.
    EXPECT_EQ(o.operands, c.operands);
    EXPECT_EQ(o.enqueue, c.enqueue);
    EXPECT_EQ(o.action, c.action);
    if (c.error) {
        EXPECT_TRUE(o.error.contains(QString::fromUtf8(c.error))) << o.error.toStdString();
        EXPECT_FALSE(o.error.startsWith(u"vireon")) << "the caller adds the program's name once";
    } else {
        EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    }
}

// In "ErrorOutranksHelp" the action stays ShowHelp although the error is set, so a caller has to
// look at `error` before `action`. An option that takes a value takes the next argument whatever
// it looks like: "--home --config" makes "--config" the home and leaves no error. The same holds
// for Qt's options, where "offscreen" after -platform must not become an operand. Qt's own
// spelling counts as well: -style=windows is accepted, -platform=xcb is not.
const ParseCase kParseCases[] = {
    {"Nothing", {}, {}, {}, {}},
    {"SeparateValues", {"--home", "/h", "--config", "/c.conf"}, "/h", "/c.conf", {}},
    {"EqualsForms", {"--home=/h", "--config=rel.conf"}, "/h", "rel.conf", {}},
    {"OperandsKeepOrderAroundOptions",
     {"b.mp3", "--home", "/h", "a.mp3", "--enqueue", "http://h/s"},
     "/h",
     {},
     {"b.mp3", "a.mp3", "http://h/s"},
     true},
    {"LastRepeatWins", {"--home", "/1", "--home=/2"}, "/2", {}, {}},
    {"ValueMayLookLikeAnOption", {"--home", "--config"}, "--config", {}, {}},
    {"DoubleDashEndsOptions", {"--", "--home", "-x", "--help"}, {}, {}, {"--home", "-x", "--help"}},
    {"SpacesAndChineseSurvive", {"--home", "/音乐 目录", "歌 1.mp3"}, "/音乐 目录", {}, {"歌 1.mp3"}},
    {"ALoneDashIsAName", {"-"}, {}, {}, {"-"}},
    {"QtOptionsAndTheirValuesAreQts",
     {"-platform", "offscreen", "a.mp3", "--style", "fusion", "-reverse", "-style=windows", "-qwindowtitle",
      "T", "--stylesheet=s.qss", "-display", ":1", "-nograb", "-qmljsdebugger=port:1", "b.mp3"},
     {},
     {},
     {"a.mp3", "b.mp3"}},
    {"Help", {"a.mp3", "--help"}, {}, {}, {"a.mp3"}, false, Action::ShowHelp},
    {"ShortHelp", {"-h"}, {}, {}, {}, false, Action::ShowHelp},
    {"HelpBeforeVersion", {"--version", "--help"}, {}, {}, {}, false, Action::ShowHelp},
    {"Version", {"--version"}, {}, {}, {}, false, Action::ShowVersion},
    {"UnknownLongOption",
     {"a.mp3", "--no-such-option"},
     {},
     {},
     {"a.mp3"},
     false,
     Action::Run,
     "--no-such-option"},
    {"UnknownShortOption", {"-x"}, {}, {}, {}, false, Action::Run, "-x"},
    {"PrefixIsNotTheOption", {"--homepage=x"}, {}, {}, {}, false, Action::Run, "--homepage=x"},
    {"EqualsOnAQtValueOption", {"-platform=xcb"}, {}, {}, {}, false, Action::Run, "-platform=xcb"},
    {"FirstComplaintWins", {"--bogus", "--config"}, {}, {}, {}, false, Action::Run, "--bogus"},
    {"MissingValueAtEnd", {"a", "--config"}, {}, {}, {"a"}, false, Action::Run, "--config"},
    {"QtValueMissingAtEnd", {"-style"}, {}, {}, {}, false, Action::Run, "-style"},
    {"EmptyEqualsValue", {"--home="}, {}, {}, {}, false, Action::Run, "--home"},
    {"EnqueueTakesNoValue", {"--enqueue=yes"}, {}, {}, {}, false, Action::Run, "--enqueue"},
    {"ErrorOutranksHelp", {"--help", "--bogus"}, {}, {}, {}, false, Action::ShowHelp, "--bogus"},
};

// The row names become part of the test names, so they have to be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, ParseCommandLineTest, testing::ValuesIn(kParseCases),
                         [](const auto &info) { return std::string(info.param.name); });

// What a second start hands to the running one: its operands and
// --enqueue, so that the running one reads them as it reads its own line.
TEST(ParseCommandLine, RestIsWhatASecondStartHandsOver) {
    EXPECT_EQ(ParseCommandLine({"--home", "/h", "-style", "fusion"}).rest, L{})
        << "no operands: nothing to hand over";
    // --enqueue without operands leaves nothing to hand over, the same as an empty line.
    EXPECT_EQ(ParseCommandLine({"--enqueue"}).rest, L{});
    // "--x.mp3" is read as an unknown option, and this error empties `rest` although "a.mp3" was a
    // good operand.
    EXPECT_EQ(ParseCommandLine({"--home", "/h", "a.mp3", "-reverse", "--x.mp3"}).rest.size(), 0)
        << "bad usage is never handed over";
    const StartupOptions o = ParseCommandLine({"--enqueue", "--home", "/h", "a.mp3", "--", "--odd.mp3"});
    // The line is built anew, not copied: --enqueue first, then "--", then the operands, while
    // --home and its value are left out. The "--" has to stand before the names, or "--odd.mp3"
    // would be an unknown option for the program that reads it.
    EXPECT_EQ(o.rest, (L{"--enqueue", "--", "a.mp3", "--odd.mp3"}));
    const StartupOptions back = ParseCommandLine(o.rest);
    EXPECT_EQ(back.operands, o.operands);
    EXPECT_TRUE(back.enqueue);
    // A harmless name gets the "--" as well.
    EXPECT_EQ(ParseCommandLine({"x.mp3"}).rest, (L{"--", "x.mp3"}));
}

// Each case runs in a fresh temporary root that stands for $HOME.
class ProgramHomeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // Resolved homes come back with links followed, so the root has to be in the same form for
        // the texts to compare equal.
        root_ = QFileInfo(root.path()).canonicalFilePath();
        env.set("HOME", root_);
        // Values from the environment of whoever runs the tests would otherwise win over the $HOME
        // set here.
        env.unset("VIREON_HOME");
        env.unset("XDG_DATA_HOME");
        env.unset("XDG_CONFIG_HOME");
        cwd.enter(root_);
    }
    // Members are destroyed in reverse order, so `cwd` and `env` are gone before the folder is
    // removed.
    QTemporaryDir root;
    QString root_;
    ScopedEnv env;
    ScopedCwd cwd;
};

// Paths starting with "/" lie inside the root; the others are given as
// they stand and resolve against the working folder, which is the root.
TEST_F(ProgramHomeTest, ChoosesInOrderMakesAbsoluteAndCreates) {
    // The columns stand in order of rank, and $HOME is the last resort. A relative path is
    // accepted from the option and from VIREON_HOME, but a relative XDG_DATA_HOME is passed over.
    // The last row becomes root/a/../b//, which must come back as root/b although "a" does not
    // exist.
    struct Case {
        const char *option, *vireonHome, *xdgDataHome, *expected;
    } const cases[] = {
        {"/opt-home", "/env-home", "/xdg", "opt-home"},
        {"rel/home", "/env-home", "", "rel/home"},
        {"", "env-home", "/xdg", "env-home"},
        {"", "", "/xdg", "xdg/vireon"},
        {"", "", "", ".local/share/vireon"},
        {"", "", "relative-xdg-is-ignored", ".local/share/vireon"},
        {"/a/../b//", "", "", "b"},
    };
    const auto inRoot = [this](const char *p) {
        const QString s = QString::fromUtf8(p);
        return s.startsWith(u'/') ? root_ + s : s;
    };
    for (const Case &c : cases) {
        StartupOptions o;
        o.home = inRoot(c.option);
        // An empty text is set, not removed, so these rows also check that an empty variable
        // counts as none.
        env.set("VIREON_HOME", inRoot(c.vireonHome));
        env.set("XDG_DATA_HOME", inRoot(c.xdgDataHome));
        const QString home = ResolveProgramHome(o);
        EXPECT_EQ(home, root_ + u'/' + QString::fromUtf8(c.expected))
            << c.option << " | " << c.vireonHome << " | " << c.xdgDataHome;
        EXPECT_TRUE(QFileInfo(home).isDir()) << home.toStdString();
    }
}

TEST_F(ProgramHomeTest, OneFolderReachedThroughALinkIsOneHome) {
    ASSERT_TRUE(QDir(root_).mkpath(QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(root_ + QStringLiteral("/real"), root_ + QStringLiteral("/link")));
    StartupOptions viaLink, direct;
    // The slash at the end is one more difference in spelling. The instance name depends on the
    // home, so two spellings of one folder must not lead to two running players.
    viaLink.home = root_ + QStringLiteral("/link/");
    direct.home = root_ + QStringLiteral("/real");
    EXPECT_EQ(ResolveProgramHome(viaLink), ResolveProgramHome(direct));
}

TEST_F(ProgramHomeTest, AHomeThatCannotBeMadeIsReportedAndStillReturned) {
    // A plain file stands where a parent folder is needed, so creating the home fails for root
    // too; a folder without write permission would not stop root.
    QFile blocker(root_ + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    StartupOptions o;
    o.home = root_ + QStringLiteral("/file/home");
    WarningCapture warnings;
    EXPECT_EQ(ResolveProgramHome(o), root_ + QStringLiteral("/file/home"));
    EXPECT_TRUE(warnings.text().contains(u"program home")) << warnings.text().toStdString();
}

TEST_F(ProgramHomeTest, ConfigPathFromOptionElseXdgElseHome) {
    StartupOptions o;
    EXPECT_EQ(ResolveConfigPath(o), root_ + QStringLiteral("/.config/vireon/vireon.conf"));
    // Each step adds a source of higher rank and leaves the lower ones set, so the last check
    // shows the option winning over a valid XDG_CONFIG_HOME.
    env.set("XDG_CONFIG_HOME", root_ + QStringLiteral("/cfg"));
    EXPECT_EQ(ResolveConfigPath(o), root_ + QStringLiteral("/cfg/vireon/vireon.conf"));
    // Resolves against the working folder, which is the root. "sub" was never created, so the ".."
    // is folded in the text alone.
    o.config = QStringLiteral("sub/../my.conf");
    EXPECT_EQ(ResolveConfigPath(o), root_ + QStringLiteral("/my.conf"));
    EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("/cfg"))) << "the config folder is never created";
}

// The remembered state and the cache follow their own XDG variables.
TEST_F(ProgramHomeTest, StateAndCacheFollowTheirXdgFolders) {
    // The state path names a file inside the vireon folder, the cache path the folder itself. An
    // empty or relative variable falls back to the place below $HOME.
    struct Case {
        const char *variable, *value;
        QString (*resolve)();
        const char *expected;
    } const cases[] = {
        {"XDG_STATE_HOME", "/st", &ResolveStatePath, "/st/vireon/state"},
        {"XDG_STATE_HOME", "", &ResolveStatePath, "/.local/state/vireon/state"},
        {"XDG_STATE_HOME", "relative", &ResolveStatePath, "/.local/state/vireon/state"},
        {"XDG_CACHE_HOME", "/ca", &ResolveCacheFolder, "/ca/vireon"},
        {"XDG_CACHE_HOME", "", &ResolveCacheFolder, "/.cache/vireon"},
    };
    for (const Case &c : cases) {
        const QString value = QString::fromUtf8(c.value);
        // Only absolute values are moved into the root. The relative one is passed on unchanged,
        // since being relative is what the row is about.
        env.set(c.variable, value.startsWith(u'/') ? root_ + value : value);
        EXPECT_EQ(c.resolve(), root_ + QString::fromUtf8(c.expected)) << c.variable << "=" << c.value;
    }
    EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("/st"))) << "nothing is created";
}

} // namespace
