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

struct ParseCase {
    const char *name;
    QStringList args;
    QString home, config;
    QStringList rest;
    bool error;
};

void PrintTo(const ParseCase &c, std::ostream *os) { *os << c.name; }

class ParseCommandLineTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, TakesTheOptionsAndKeepsTheRestInOrder) {
    const ParseCase &c = GetParam();
    const StartupOptions o = ParseCommandLine(c.args);
    EXPECT_EQ(o.home, c.home);
    EXPECT_EQ(o.config, c.config);
    EXPECT_EQ(o.rest, c.rest);
    EXPECT_EQ(!o.error.isEmpty(), c.error) << o.error.toStdString();
}

using L = QStringList;
const ParseCase kParseCases[] = {
    {"Nothing", {}, {}, {}, {}, false},
    {"SeparateValues", {"--home", "/h", "--config", "/c.conf"}, "/h", "/c.conf", {}, false},
    {"EqualsForms", {"--home=/h", "--config=rel.conf"}, "/h", "rel.conf", {}, false},
    {"RestKeepsOrderAroundOptions",
     {"b.mp3", "--home", "/h", "a.mp3", "--unknown"},
     "/h",
     {},
     {"b.mp3", "a.mp3", "--unknown"},
     false},
    {"LastRepeatWins", {"--home", "/1", "--home=/2"}, "/2", {}, {}, false},
    {"ValueMayLookLikeAnOption", {"--home", "--config"}, "--config", {}, {}, false},
    {"DoubleDashEndsOptions", {"--", "--home", "x"}, {}, {}, {"--home", "x"}, false},
    {"SpacesAndChineseSurvive", {"--home", "/音乐 目录", "歌 1.mp3"}, "/音乐 目录", {}, {"歌 1.mp3"}, false},
    {"PrefixIsNotTheOption", {"--homepage=x"}, {}, {}, {"--homepage=x"}, false},
    {"MissingValueAtEnd", {"a", "--config"}, {}, {}, {"a"}, true},
    {"EmptyEqualsValue", {"--home="}, {}, {}, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Table, ParseCommandLineTest, testing::ValuesIn(kParseCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ParseCommandLine, ErrorNamesTheOption) {
    EXPECT_TRUE(ParseCommandLine({"--config"}).error.contains(u"--config"));
}

// Each case runs in a fresh temporary root that stands for $HOME.
class ProgramHomeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        root_ = QFileInfo(root.path()).canonicalFilePath();
        env.set("HOME", root_);
        env.unset("VIREON_HOME");
        env.unset("XDG_DATA_HOME");
        env.unset("XDG_CONFIG_HOME");
        cwd.enter(root_);
    }
    QTemporaryDir root;
    QString root_;
    ScopedEnv env;
    ScopedCwd cwd;
};

// Paths starting with "/" lie inside the root; the others are given as
// they stand and resolve against the working folder, which is the root.
TEST_F(ProgramHomeTest, ChoosesInOrderMakesAbsoluteAndCreates) {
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
    viaLink.home = root_ + QStringLiteral("/link/");
    direct.home = root_ + QStringLiteral("/real");
    EXPECT_EQ(ResolveProgramHome(viaLink), ResolveProgramHome(direct));
}

TEST_F(ProgramHomeTest, AHomeThatCannotBeMadeIsReportedAndStillReturned) {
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
    env.set("XDG_CONFIG_HOME", root_ + QStringLiteral("/cfg"));
    EXPECT_EQ(ResolveConfigPath(o), root_ + QStringLiteral("/cfg/vireon/vireon.conf"));
    o.config = QStringLiteral("sub/../my.conf");
    EXPECT_EQ(ResolveConfigPath(o), root_ + QStringLiteral("/my.conf"));
    EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("/cfg"))) << "the config folder is never created";
}

} // namespace
