#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace vireon {

// A small MP3 file: one silent MPEG-1 Layer III frame (128 kbit/s, 44.1 kHz)
// and an ID3v1 tag with this title and artist.
inline QByteArray TaggedMp3(const QByteArray &title, const QByteArray &artist) {
    auto field = [](QByteArray text, int size) { return text.leftJustified(size, '\0', true); };
    const QByteArray frame = QByteArray("\xFF\xFB\x90\x00", 4) + QByteArray(413, '\0');
    return frame + "TAG" + field(title, 30) + field(artist, 30) + field("", 30) + field("2004", 4) +
           field("", 30) + '\xff';
}

// A music folder as users have them: files of both kinds and of other kinds,
// sub-folders (one named like a WMA file), a hidden folder and a hidden file,
// and a link from a sub-folder back to the top, which a careless walk would
// follow for ever.
//   a.mp3 (tagged)  b.wma  Z.MP3  notes.txt  .dot.mp3
//   Music/c.mp3  Music/d.wma  Music/loop -> ..
//   y.wma/e.wma  .hidden/h.mp3
class FolderTree {
public:
    FolderTree() {
        for (const char *folder : {"Music", "y.wma", ".hidden"})
            EXPECT_TRUE(QDir(root()).mkpath(QString::fromUtf8(folder)));
        write("a.mp3", TaggedMp3("Song \"A\"", "Band"));
        for (const char *file : {"b.wma", "Z.MP3", "notes.txt", ".dot.mp3", "Music/c.mp3", "Music/d.wma",
                                 "y.wma/e.wma", ".hidden/h.mp3"})
            write(file, QByteArray());
        EXPECT_EQ(symlink("..", QFile::encodeName(path("Music/loop")).constData()), 0);
    }
    // Without a trailing "/".
    QString root() const { return m_dir.path(); }
    QString path(const char *relative) const { return m_dir.filePath(QString::fromUtf8(relative)); }
    void write(const char *relative, const QByteArray &bytes) const {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // What the add-folder command adds, in order: the WMA files of the whole
    // tree, then its MP3 files, each folder in name order.
    QStringList expectedScan() const {
        QStringList out;
        for (const char *file : {"b.wma", "Music/d.wma", "y.wma/e.wma", "a.mp3", "Music/c.mp3", "Z.MP3"})
            out << path(file);
        return out;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace vireon
