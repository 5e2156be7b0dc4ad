// Core is pure logic on QtCore: nothing in it may include a QtGui or
// QtWidgets header, which Debian's include path would happily allow.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Gives the trimmed, non-blank lines. A file that cannot be opened gives an empty list, just like
// an empty file, so callers have to assert that something came back.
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

// Catches both spellings: the prefixed QtGui/QFont and the bare QFont, which is looked up on disk
// in each GUI directory. A directory ending in /qt6 is passed over, because a header found below
// it may just as well be QtCore/QString.
bool IsGuiHeader(const QString &header, const QStringList &guiDirs) {
    if (header.startsWith(u"QtGui/") || header.startsWith(u"QtWidgets/"))
        return true;
    for (const QString &dir : guiDirs)
        if (QFileInfo::exists(dir + u'/' + header) && !dir.endsWith(u"/qt6"))
            return true;
    return false;
}

} // namespace

TEST(CoreLayer, NoCoreFileIncludesAGuiOrWidgetsHeader) {
    const QStringList sources = Lines(CORE_SOURCES_LIST);
    ASSERT_FALSE(sources.isEmpty());
    QStringList guiDirs;
    for (const QString &d : Lines(GUI_INCLUDE_DIRS_LIST))
        if (d.contains(u"QtGui") || d.contains(u"QtWidgets"))
            guiDirs << d;
    ASSERT_FALSE(guiDirs.isEmpty());

    // MultilineOption lets ^ match at each line start, so an include behind // is not counted.
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"),
                                     QRegularExpression::MultilineOption);
    QStringList offenders;
    for (QString src : sources) {
        // Relative names must be made absolute first, or the prefix test below would skip them as
        // generated.
        if (QFileInfo(src).isRelative())
            src = QStringLiteral(CORE_SOURCE_ROOT) + u'/' + src;
        if (!src.startsWith(QStringLiteral(CORE_SOURCE_ROOT)))
            continue; // generated (moc, autogen)
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << src.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = include.globalMatch(text); it.hasNext();) {
            const QString header = it.next().captured(1);
            if (IsGuiHeader(header, guiDirs))
                offenders << src + QStringLiteral(": ") + header;
        }
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(u'\n').toStdString();
}
