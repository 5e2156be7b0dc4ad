// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop file and the icons, as desktops and the icon theme read them.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QMimeDatabase>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtEndian>

namespace {

// VIREON_SOURCE_DIR must be a string literal set by the build, since it is joined to the path at
// compile time. The tests therefore read the source tree, not an installed copy.
const QString kPackaging = QStringLiteral(VIREON_SOURCE_DIR "/packaging/");

// The desktop file's keys of [Desktop Entry], as written (no list splitting).
QMap<QString, QString> DesktopEntry() {
    QFile f(kPackaging + QStringLiteral("vireon.desktop"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QMap<QString, QString> keys;
    bool inEntry = false;
    // Each line that starts with '[' switches inEntry on or off, so a key of a later group cannot
    // overwrite the same key here. The header must match to the character. The value is all that
    // follows the first '=', so "K=a=b" gives "a=b", and a repeated key keeps its last value.
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(u'['))
            inEntry = line == u"[Desktop Entry]";
        else if (inEntry && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

TEST(DesktopFile, PassesTheValidator) {
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        GTEST_FAIL() << "desktop-file-validate is missing (scripts/install-deps test)";
    QProcess p;
    p.start(QStringLiteral("desktop-file-validate"), {kPackaging + QStringLiteral("vireon.desktop")});
    // A tool that fails to start also returns false here, so the exit code is read only from a run
    // that ended.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().constData()
                               << p.readAllStandardError().constData();
    // The output streamed into the check above is read only when that check fails. After exit code
    // 0 the buffer is still full, and a hint that leaves the code at 0 is caught here.
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty()) << "not even a hint";
}

// What software centres read: the metainfo passes AppStream's own checks,
// pedantic ones included, without reaching the network for the screenshot.
TEST(AppStream, MetainfoPassesTheValidator) {
    if (QStandardPaths::findExecutable(QStringLiteral("appstreamcli")).isEmpty())
        GTEST_FAIL() << "appstreamcli is missing (scripts/install-deps test)";
    QProcess p;
    p.start(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"),
             QStringLiteral("--no-color"), kPackaging + QStringLiteral("org.example.vireon.metainfo.xml")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << out.constData();
    EXPECT_FALSE(out.contains("\nP:") || out.contains("\nI:") || out.startsWith("P:") || out.startsWith("I:"))
        << "not even a hint: " << out.constData();
}

// "Open with Vireon" is offered for every format the player plays, for
// playlists and for folders, and not for MIDI, which it cannot play. The MIME
// database decides a file's type, so each name must have its type (or one of
// that type's aliases) in the list.
TEST(DesktopFile, OffersItselfForWhatThePlayerPlaysAndNothingElse) {
    const QStringList offered =
        DesktopEntry().value(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    QMimeDatabase db;
    const auto listed = [&](const QMimeType &type) {
        QStringList names = type.aliases();
        names << type.name();
        return std::any_of(names.cbegin(), names.cend(),
                           [&](const QString &n) { return offered.contains(n); });
    };
    for (const char *name :
         {"a.mp3", "a.wma", "a.asf", "a.wmv", "a.wav", "a.flac", "a.m4a", "a.aac", "a.ogg", "a.opus", "a.oga",
          "a.mka", "a.wv", "a.ape", "a.avi", "a.mpg", "a.m3u", "a.m3u8", "a.pls"}) {
        const QMimeType type = db.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension);
        ASSERT_TRUE(type.isValid() && !type.isDefault()) << name;
        EXPECT_TRUE(listed(type)) << name << " is " << type.name().toStdString();
    }
    // What the content says, where it is more exact than the name.
    for (const char *name : {"audio/x-vorbis+ogg", "audio/x-opus+ogg", "audio/x-flac+ogg", "inode/directory"})
        EXPECT_TRUE(offered.contains(QString::fromLatin1(name))) << name;
    for (const char *name : {"a.mid", "a.midi", "a.kar"}) {
        const QMimeType type = db.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension);
        EXPECT_FALSE(listed(type)) << name << " is " << type.name().toStdString();
    }
    EXPECT_EQ(QStringList(offered).removeDuplicates(), 0);
}

// The PNG header: width and height of the IHDR chunk.
QSize PngSize(const QString &path) {
    // The 24 bytes are the 8-byte signature, the chunk's length and type of 4 bytes each, then
    // width at 16 and height at 20, both big-endian. A file that is missing, short or no PNG gives
    // the invalid QSize(), which equals no size asked for below.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = f.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    return {int(qFromBigEndian<quint32>(head.constData() + 16)),
            int(qFromBigEndian<quint32>(head.constData() + 20))};
}

TEST(Icons, EverySizeOfTheThemeIsThereAndTheSvgIsSquare) {
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString path = kPackaging + QStringLiteral("icons/hicolor/%1x%1/vireon.png").arg(n);
        EXPECT_EQ(PngSize(path), QSize(n, n)) << path.toStdString();
    }
    QFile svg(kPackaging + QStringLiteral("icons/vireon.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), u"svg");
    EXPECT_EQ(xml.attributes().value(QStringLiteral("viewBox")), u"0 0 64 64");
    // The reader finds errors only in what it has read, so it runs to the end before hasError()
    // can speak for the whole file.
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

} // namespace
