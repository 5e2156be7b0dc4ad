// SPDX-License-Identifier: GPL-3.0-or-later
// cmake --install and the Debian package: what lands where, and that the
// installed program finds its libraries and its player module.
#include "InstalledRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

using namespace vireon;

namespace {

// Puts the build into empty temporary roots, once with cmake --install and once by building Debian
// packages and unpacking the player's, and takes both through the same two checks. ExpectLayout
// looks at files, links and library paths on disk; ExpectItPlays then starts the program from that
// root and has it play a track. Before unpacking, the package test also reads the packages' file
// lists and control fields and runs lintian on them. The build folder must already be built, as
// cmake --install copies what is there.
const QString kBuild = QStringLiteral(VIREON_BINARY_DIR);
// Has no leading slash, so it can follow both a root with its slash and the "./" that starts paths
// in a package listing.
const QString kPrivate = QStringLiteral("usr/lib/" VIREON_LIBRARY_ARCHITECTURE "/vireon/");

QString Track() { return QStringLiteral(VIREON_GENERATED_DATA "/track10s.mp3"); }

// What an installed Vireon is made of, relative to the root.
const char *const kFiles[] = {
    "usr/share/applications/vireon.desktop",
    "usr/share/metainfo/org.example.vireon.metainfo.xml",
    "usr/share/icons/hicolor/scalable/apps/vireon.svg",
    "usr/share/icons/hicolor/16x16/apps/vireon.png",
    "usr/share/icons/hicolor/48x48/apps/vireon.png",
    "usr/share/icons/hicolor/512x512/apps/vireon.png",
    "usr/share/man/man1/vireon.1.gz",
    "usr/share/man/man1/vireon-cli.1.gz",
    "usr/share/doc/vireon/copyright",
};

void ExpectLayout(const QString &root) {
    for (const char *program : {"vireon", "vireon-cli"}) {
        // canonicalFilePath follows the link on the disk. A link to an absolute /usr/lib path
        // would lead out of root and not match the file inside it; a dangling one fails
        // isExecutable.
        const QFileInfo link(root + QStringLiteral("/usr/bin/") + QLatin1StringView(program));
        EXPECT_TRUE(link.isSymLink()) << program;
        // Relative, so it holds wherever the root is unpacked.
        EXPECT_EQ(link.canonicalFilePath(),
                  QFileInfo(root + u'/' + kPrivate + QLatin1StringView(program)).canonicalFilePath());
        EXPECT_TRUE(link.isExecutable()) << program;
    }
    for (const char *lib :
         {"libvireon_core.so", "libvireon_platform.so", "libvireon_ui.so", "libvireon_player_audio.so",
          "libvireon_player_audio_av.so", "libvireon_tags_taglib.so"})
        EXPECT_TRUE(QFileInfo::exists(root + u'/' + kPrivate + QLatin1StringView(lib))) << lib;
    for (const char *file : kFiles)
        EXPECT_TRUE(QFileInfo::exists(root + u'/' + QLatin1StringView(file))) << file;

    // Our libraries come from the installed folder, not from the build.
    for (const char *binary : {"vireon", "libvireon_player_audio.so", "libvireon_player_audio_av.so",
                               "libvireon_tags_taglib.so"}) {
        // ldd prints "not found" for a library the loader cannot resolve. Lines such as
        // "libvireon_core.so => path" show where our libraries came from, so a path left over from
        // the build folder shows up here even though the program would run.
        const Ran ldd = RunTool(QStringLiteral("ldd"), {root + u'/' + kPrivate + QLatin1StringView(binary)});
        EXPECT_FALSE(ldd.out.contains(u"not found")) << ldd.out.toStdString();
        for (const QString &line : ldd.out.split(u'\n')) {
            if (line.contains(u"libvireon_")) {
                EXPECT_TRUE(line.contains(root + u'/' + kPrivate)) << line.toStdString();
            }
        }
    }
}

TEST(Install, PutsEachPartInItsStandardPlaceAndTheProgramFindsItsModule) {
    QTemporaryDir root, home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // DESTDIR is put in front of the prefix: files land in root/usr while the install still takes
    // /usr as its prefix.
    env.insert(QStringLiteral("DESTDIR"), root.path());
    const Ran install = RunTool(
        QStringLiteral("cmake"),
        {QStringLiteral("--install"), kBuild, QStringLiteral("--prefix"), QStringLiteral("/usr")}, env);
    ASSERT_EQ(install.exitCode, 0) << install.err.toStdString();
    ExpectLayout(root.path());
    ExpectItPlays(root.path() + QStringLiteral("/usr/bin/vireon"), home.path(), Track());
}

// lintian's errors and warnings about a package.
QStringList LintianComplaints(const QString &deb) {
    // Only stdout lines starting with E: or W: count; the exit status is not looked at, and notes
    // of other levels pass.
    const Ran lintian = RunTool(QStringLiteral("lintian"), {deb});
    QStringList complaints;
    for (const QString &line : lintian.out.split(u'\n'))
        if (line.startsWith(u"E:") || line.startsWith(u"W:"))
            complaints << line;
    return complaints;
}

// dpkg-deb -f prints the field's value and a line end; trimming lets callers compare it whole.
QString Field(const QString &deb, const char *name) {
    return RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QLatin1StringView(name)})
        .out.trimmed();
}

// Installing into a clean Debian 12 needs its archive; here the packages are
// built, checked by lintian and the player's unpacked into an empty root,
// where it runs without the browser package.
TEST(Package, HoldsTheProgramItsModuleAndItsDependenciesAndRunsUnpacked) {
    QTemporaryDir out, root, home;
    const Ran cpack = RunTool(QStringLiteral("cpack"),
                              {QStringLiteral("--config"), kBuild + QStringLiteral("/CPackConfig.cmake"),
                               QStringLiteral("-B"), out.path()});
    ASSERT_EQ(cpack.exitCode, 0) << cpack.out.toStdString() << cpack.err.toStdString();
    // The underscore ends the package name in a .deb file name, so vireon_*.deb does not pick up
    // the vireon-browser package.
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("vireon_*.deb")});
    const QStringList browsers = QDir(out.path()).entryList({QStringLiteral("vireon-browser_*.deb")});
    ASSERT_EQ(debs.size(), 1) << cpack.out.toStdString();
    ASSERT_EQ(browsers.size(), 1) << cpack.out.toStdString();
    const QString deb = out.filePath(debs.first()), browser = out.filePath(browsers.first());

    const Ran contents = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb});
    // A listing line ends with the path, and for a link with " -> " and its target. The line end
    // after "vireon" keeps vireon-cli from matching, and the arrow shows that usr/bin holds a
    // link.
    for (const QString &path :
         {QStringLiteral("./usr/bin/vireon -> "),
          QStringLiteral("./") + kPrivate + QStringLiteral("vireon\n"),
          QStringLiteral("./") + kPrivate + QStringLiteral("libvireon_player_audio.so"),
          QStringLiteral("./") + kPrivate + QStringLiteral("libvireon_player_audio_av.so"),
          QStringLiteral("./usr/share/applications/vireon.desktop"),
          QStringLiteral("./usr/share/metainfo/org.example.vireon.metainfo.xml"),
          QStringLiteral("./usr/share/icons/hicolor/scalable/apps/vireon.svg")})
        EXPECT_TRUE(contents.out.contains(path)) << path.toStdString();
    // Qt WebEngine comes with the browser package only, which the player
    // recommends.
    const QString module = QStringLiteral("./") + kPrivate + QStringLiteral("libvireon_browser_webengine.so");
    EXPECT_FALSE(contents.out.contains(module));
    // Found here by the same string, which shows that the absence above is not just a misspelt
    // path.
    EXPECT_TRUE(RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), browser}).out.contains(module));

    const QString depends = Field(deb, "Depends");
    // The engine's decoders and sound server client, found by dpkg-shlibdeps
    // in the two modules.
    for (const char *package : {"libmpg123-0", "libflac12", "libpulse0", "libavcodec59", "libqt6widgets6",
                                "libqt6dbus6", "libqt6network6", "qt6-qpa-plugins", "fonts-wqy-microhei"})
        EXPECT_TRUE(depends.contains(QLatin1StringView(package)))
            << package << " in " << depends.toStdString();
    EXPECT_FALSE(depends.contains(u"webengine")) << depends.toStdString();
    EXPECT_EQ(Field(deb, "Recommends"), u"vireon-browser, qt6-translations-l10n");
    const QString browserDepends = Field(browser, "Depends");
    // The open "(= " asks for a dependency on one exact version of vireon without naming it here.
    for (const char *package : {"vireon (= ", "libqt6webenginewidgets6", "libqt6webenginecore6-bin"})
        EXPECT_TRUE(browserDepends.contains(QLatin1StringView(package)))
            << package << " in " << browserDepends.toStdString();

    for (const QString &package : {deb, browser}) {
        const QStringList complaints = LintianComplaints(package);
        EXPECT_TRUE(complaints.isEmpty()) << complaints.join(u'\n').toStdString();
    }

    // dpkg -x only unpacks: no dependencies are checked and no package scripts run, so the
    // libraries outside root are those of the machine.
    ASSERT_EQ(RunTool(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, root.path()}).exitCode, 0);
    ExpectLayout(root.path());
    ExpectItPlays(root.path() + QStringLiteral("/usr/bin/vireon"), home.path(), Track());
}

} // namespace
