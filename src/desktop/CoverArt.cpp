// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/CoverArt.h"

#include "list/PathNames.h"
#include "mediainfo/MediaFile.h"
#include "mediainfo/MediaInfo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vireon {

namespace {

// A name the store gives a cover: 64 lower-case hex digits (the picture's
// SHA-256) and one of the picture extensions.
bool IsStoredCoverName(const QString &name) {
    const qsizetype dot = name.indexOf(u'.');
    if (dot != 64)
        return false;
    for (qsizetype i = 0; i < dot; ++i)
        if (const QChar c = name[i]; !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    static const QStringList kExtensions{u"jpg"_s, u"png"_s, u"gif"_s, u"bmp"_s, u"webp"_s};
    return kExtensions.contains(QStringView(name).sliced(dot + 1));
}

// The whole of a regular file of at most kMaxCoverBytes, read without
// blocking on a named pipe.
QByteArray ReadSmallFile(const QString &path) {
    MediaFile file(path);
    file.checkType();
    if (!file.isOpen() || file.size() <= 0 || file.size() > kMaxCoverBytes)
        return {};
    QByteArray bytes(static_cast<qsizetype>(file.size()), Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pread(file.fd(), bytes.data() + done, static_cast<size_t>(bytes.size() - done), done);
        if (n <= 0)
            return {};
        done += n;
    }
    return bytes;
}

} // namespace

QString CoverFileBeside(const QString &trackPath) {
    static const std::array<QString, 6> kNames{u"cover.jpg"_s,  u"cover.jpeg"_s,  u"cover.png"_s,
                                               u"folder.jpg"_s, u"folder.jpeg"_s, u"folder.png"_s};
    const QFileInfo track(trackPath);
    const QDir folder = track.dir();
    // Names are compared without regard to case, as on the systems these
    // folders often come from.
    QString best;
    size_t bestRank = kNames.size();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
        for (size_t rank = 0; rank < bestRank; ++rank) {
            if (name.compare(kNames[rank], Qt::CaseInsensitive) == 0) {
                best = name;
                bestRank = rank;
                break;
            }
        }
    }
    return best.isEmpty() ? QString() : folder.filePath(best);
}

// The readers open the file without blocking, so a named pipe answers at
// once, and skip pictures over kMaxCoverBytes.
QByteArray EmbeddedCover(const QString &trackPath) {
    TrackInfo info;
    info.Path = trackPath;
    CoverPicture cover;
    FileStatus status;
    ReadMediaInfo(info, CodePage(), &status, &cover);
    if (cover.isEmpty() && status.access == FileAccess::Opened && !HasOwnTagReader(trackPath))
        cover = TagLibCover(trackPath);
    return cover.data;
}

QString PictureSuffix(const QByteArray &bytes) {
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return u"jpg"_s;
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return u"png"_s;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return u"gif"_s;
    if (bytes.startsWith("BM") && bytes.size() > 14)
        return u"bmp"_s;
    if (bytes.size() > 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return u"webp"_s;
    return {};
}

QString StoreCover(const QByteArray &picture, const QString &folder) {
    const QString suffix = PictureSuffix(picture);
    if (suffix.isEmpty() || !QDir().mkpath(folder))
        return {};
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex());
    const QString path = QDir(folder).filePath(hash + u'.' + suffix);
    if (QFileInfo(path).size() == picture.size()) {
        // Used again: the last to go when the store is pruned.
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0);
        return path;
    }
    // Written whole or not at all: a notification server may read it at once.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() || !file.flush() ||
        !file.commit())
        return {};
    return path;
}

int PruneCoverStore(const QString &folder, int maxFiles, qint64 maxBytes) {
    QFileInfoList covers;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden))
        if (IsStoredCoverName(file.fileName()))
            covers << file;
    // Newest first; of equal times the name decides, so a prune is repeatable.
    std::sort(covers.begin(), covers.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime at = a.lastModified(), bt = b.lastModified();
        return at != bt ? at > bt : a.fileName() < b.fileName();
    });
    // The newest are kept while both bounds hold; from the first that would
    // break one, every older cover goes.
    int kept = 0, removed = 0;
    qint64 bytes = 0;
    bool full = false;
    for (const QFileInfo &file : std::as_const(covers)) {
        full = full || kept >= maxFiles || bytes + file.size() > maxBytes;
        if (!full) {
            ++kept;
            bytes += file.size();
        } else if (QFile::remove(file.filePath())) {
            ++removed;
        }
    }
    return removed;
}

QString CoverFileFor(const QString &location, const QString &cacheFolder) {
    if (location.isEmpty() || HasScheme(location))
        return {};
    QByteArray picture = EmbeddedCover(location);
    if (PictureSuffix(picture).isEmpty())
        if (const QString beside = CoverFileBeside(location); !beside.isEmpty())
            picture = ReadSmallFile(beside);
    return StoreCover(picture, cacheFolder);
}

} // namespace vireon
