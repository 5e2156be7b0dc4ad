// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace vireon {

// An MP3 of three silent frames and an ID3v1 tag whose texts are in the code page.
inline QByteArray Id3v1Mp3(const QByteArray &title, const QByteArray &artist) {
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF), frame[1] = char(0xFB), frame[2] = char(0x90), frame[3] = char(0x64);
    QByteArray tag("TAG");
    tag += title.leftJustified(30, '\0', true);
    tag += artist.leftJustified(30, '\0', true);
    tag += QByteArray(30, '\0') + QByteArray("2004") + QByteArray(30, '\0') + QByteArray(1, char(12));
    return frame + frame + frame + tag;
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
        write("a.mp3", Id3v1Mp3("Song \"A\"", "Band"));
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
