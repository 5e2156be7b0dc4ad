/*
 * Tests both halves of preloading: PreloadListOf() reads library names from a plugin's metadata,
 * and PreloadLibraries() loads what it can and returns how many loaded. The last test reads the
 * list of the built player module itself.
 */
#include "platform/player/LibraryPreload.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QPluginLoader>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace vireon {
namespace {

// QPluginLoader puts a plugin's own JSON under "MetaData", so this has the shape of
// module.metaData().
QJsonObject metaDataWith(const QJsonValue &preload) {
    return QJsonObject{{QStringLiteral("MetaData"), QJsonObject{{QStringLiteral("preload"), preload}}}};
}

TEST(LibraryPreload, TheListIsTheModulesStringsInOrder) {
    // The number and the empty string drop out and the rest keep their order.
    const QJsonArray names{QStringLiteral("/lib/a.so.1"), 3, QString(), QStringLiteral("b.so.2")};
    EXPECT_EQ(PreloadListOf(metaDataWith(names)),
              (QStringList{QStringLiteral("/lib/a.so.1"), QStringLiteral("b.so.2")}));
    EXPECT_TRUE(PreloadListOf(metaDataWith(QStringLiteral("a.so"))).isEmpty());
    EXPECT_TRUE(PreloadListOf(QJsonObject{}).isEmpty());
}

TEST(LibraryPreload, LoadsWhatIsThereAndSkipsTheRest) {
    // A library of libmpv's tree that nothing in this test links.
    const char *present = "libogg.so.0";
    // RTLD_NOLOAD only asks whether the library is loaded. If it were, the same question after the
    // call would prove nothing.
    if (dlopen(present, RTLD_NOW | RTLD_NOLOAD))
        GTEST_SKIP() << present << " is loaded already";
    // A missing file, a real library and a file that is no library: the count is 1, and the
    // failure in front does not stop the rest.
    const QStringList libraries{QStringLiteral("/nonexistent/libvireon_nothing.so.1"),
                                QString::fromUtf8(present), QStringLiteral(VIREON_SOURCE_DIR "/README.md")};
    EXPECT_EQ(PreloadLibraries(libraries), 1);
    EXPECT_NE(dlopen(present, RTLD_NOW | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(dlerror(), nullptr) << "a skipped library leaves no error behind for the next caller";
}

TEST(LibraryPreload, ThePlayerModuleNamesLibmpvsLibrariesLeavesFirst) {
    QPluginLoader module(QCoreApplication::applicationDirPath() + QStringLiteral("/libvireon_player_mpv.so"));
    const QStringList libraries = PreloadListOf(module.metaData());
    ASSERT_FALSE(libraries.isEmpty());
    const auto at = [&](const char *name) {
        // Matches by prefix, since a version may follow ".so"; -1 when absent.
        for (qsizetype i = 0; i < libraries.size(); ++i)
            if (QFileInfo(libraries.at(i)).fileName().startsWith(QLatin1String(name)))
                return i;
        return qsizetype(-1);
    };
    // libavformat needs libavcodec, which needs libavutil.
    ASSERT_GE(at("libavutil.so"), 0);
    // An absent libavutil would give -1 and pass here, hence the check above. An absent libavcodec
    // or libavformat fails, as no index is below -1.
    EXPECT_LT(at("libavutil.so"), at("libavcodec.so"));
    EXPECT_LT(at("libavcodec.so"), at("libavformat.so"));
    for (const QString &library : libraries)
        EXPECT_TRUE(QFileInfo(library).isAbsolute()) << library.toStdString();
    EXPECT_FALSE(module.isLoaded()) << "reading the list must not load the module";
}

} // namespace
} // namespace vireon
