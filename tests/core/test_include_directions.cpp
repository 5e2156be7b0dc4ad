// SPDX-License-Identifier: GPL-3.0-or-later
// The layers hold because this test holds them: Debian's include path would
// let any file include any header. Core files (those built into the core
// library, whatever their folder) include only core files and never a QtGui
// or QtWidgets header; every other file includes core files and the folders
// its row of the table names; windows reach each other only through the
// interface headers beside the window that implements them; nothing includes
// the composition root.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

struct FolderRule {
    const char16_t *folder;
    QStringList mayInclude; // besides core files; "*": everything
};

const QStringList kWindowSupport{u"platform"_qs, u"playback"_qs, u"skin"_qs};

const FolderRule kRules[] = {
    {u"platform", {u"platform"_qs}},
    {u"playback", {u"platform"_qs, u"playback"_qs}},
    {u"skin", {u"platform"_qs, u"skin"_qs}},
    {u"mainwindow", kWindowSupport + QStringList{u"mainwindow"_qs}},
    {u"playlist", kWindowSupport + QStringList{u"playlist"_qs}},
    {u"lyrics", kWindowSupport + QStringList{u"lyrics"_qs}},
    {u"library", kWindowSupport + QStringList{u"library"_qs}},
    {u"desktop", kWindowSupport + QStringList{u"desktop"_qs}},
    {u"app", {u"*"_qs}},
};

// Folders that hold core files only: everything in them is built into the
// core library.
const QStringList kCoreFolders{u"core"_qs, u"mediainfo"_qs, u"list"_qs};

// Not core, yet free of QtGui and QtWidgets: playing (its library links no
// Qt Widgets) and the interfaces it calls.
const QStringList kWidgetFreeFolders{u"playback"_qs};
const QSet<QString> kWidgetFreeFiles{u"platform/MediaPlayer.h"_qs, u"platform/ListControl.h"_qs};

// How one window reaches another: declared beside the window that implements it.
const QSet<QString> kWindowInterfaces{u"playlist/PlaylistInterface.h"_qs, u"lyrics/LyricsInterface.h"_qs,
                                      u"library/LibraryInterface.h"_qs, u"desktop/MprisTarget.h"_qs};

QStringList Lines(const char *path) {
    QFile f(QString::fromUtf8(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty())
            out << QString::fromUtf8(l.trimmed());
    return out;
}

QString Root() { return QStringLiteral(CORE_SOURCE_ROOT); }

// Core files as paths below src/ ("playlist/ListFile.h").
QSet<QString> CoreFiles() {
    QSet<QString> out;
    for (QString src : Lines(CORE_SOURCES_LIST)) {
        if (QFileInfo(src).isRelative())
            src = Root() + u'/' + src;
        if (src.startsWith(Root() + u'/'))
            out.insert(src.mid(Root().size() + 1));
    }
    return out;
}

QStringList IncludesOf(const QString &file, QRegularExpression &pattern) {
    QFile f(Root() + u'/' + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    const QString text = QString::fromUtf8(f.readAll());
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

bool IsGuiHeader(const QString &header, const QStringList &guiDirs) {
    if (header.startsWith(u"QtGui/") || header.startsWith(u"QtWidgets/"))
        return true;
    for (const QString &dir : guiDirs)
        if (QFileInfo::exists(dir + u'/' + header) && !dir.endsWith(u"/qt6"))
            return true;
    return false;
}

} // namespace

TEST(IncludeDirections, EveryFolderIncludesOnlyWhatItsLayerMay) {
    const QSet<QString> core = CoreFiles();
    ASSERT_TRUE(core.contains(u"core/SharedState.h"_qs)) << "the list of core files was not found";
    QStringList guiDirs;
    for (const QString &d : Lines(GUI_INCLUDE_DIRS_LIST))
        if (d.contains(u"QtGui") || d.contains(u"QtWidgets"))
            guiDirs << d;
    ASSERT_FALSE(guiDirs.isEmpty());

    QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                              QRegularExpression::MultilineOption);
    QRegularExpression any(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"),
                           QRegularExpression::MultilineOption);
    QStringList offenders;
    int checked = 0;
    QDirIterator it(Root(), {u"*.h"_qs, u"*.cpp"_qs}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next().mid(Root().size() + 1);
        const QString folder = file.section(u'/', 0, 0);
        if (file.contains(u"/fuzz/"))
            continue; // fuzz targets are test harnesses of the readers they drive
        ++checked;
        if (kCoreFolders.contains(folder) && !core.contains(file))
            offenders << file +
                             QStringLiteral(": a file of a core folder is not built into the core library");
        if (kWidgetFreeFolders.contains(folder) || kWidgetFreeFiles.contains(file)) {
            for (const QString &header : IncludesOf(file, any))
                if (IsGuiHeader(header, guiDirs))
                    offenders << file + QStringLiteral(": a widget-free file includes ") + header;
        }
        // The list control's interface names list rows without the list model.
        if (file == u"platform/ListControl.h")
            for (const QString &header : IncludesOf(file, quoted))
                if (header.startsWith(u"list/"))
                    offenders << file + QStringLiteral(": includes ") + header;
        if (core.contains(file)) {
            for (const QString &header : IncludesOf(file, any)) {
                if (IsGuiHeader(header, guiDirs))
                    offenders << file + QStringLiteral(": a core file includes ") + header;
                else if (header.contains(u'/') && QFileInfo::exists(Root() + u'/' + header) &&
                         !core.contains(header))
                    offenders << file + QStringLiteral(": a core file includes ") + header;
            }
            continue;
        }
        const FolderRule *rule = nullptr;
        for (const FolderRule &r : kRules)
            if (folder == QString::fromUtf16(r.folder))
                rule = &r;
        if (!rule) {
            offenders << file + QStringLiteral(": no rule for the folder ") + folder;
            continue;
        }
        for (const QString &header : IncludesOf(file, quoted)) {
            const QString target = header.section(u'/', 0, 0);
            if (!QFileInfo::exists(Root() + u'/' + header) || core.contains(header))
                continue; // generated headers and core files
            if (target == u"app" && folder != u"app")
                offenders << file + QStringLiteral(": includes the composition root's ") + header;
            else if (!rule->mayInclude.contains(u"*"_qs) && !rule->mayInclude.contains(target) &&
                     !kWindowInterfaces.contains(header))
                offenders << file + QStringLiteral(": ") + folder + QStringLiteral(" may not include ") +
                                 header;
        }
    }
    EXPECT_GT(checked, 50);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(u'\n').toStdString();
}
