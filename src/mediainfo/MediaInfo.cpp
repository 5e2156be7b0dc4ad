#include "mediainfo/MediaInfo.h"

#include "mediainfo/AsfInfo.h"
#include "mediainfo/Mp3Info.h"

#include <QFile>
#include <QFileInfo>

#include <initializer_list>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vireon {

namespace {

struct KindGroup {
    int32_t kind;
    std::initializer_list<const char16_t *> extensions;
};

// In the order they are tried: ".mpa" is video, not MP3.
const KindGroup kGroups[] = {
    {MediaVideo, {u".mpg", u".mpeg", u".avi", u".mpe", u".mpa", u".m1v", u".ifo", u".vob"}},
    {MediaMp3, {u".mp3"}},
    {MediaWave, {u".wav", u".snd", u".aif", u".au", u".aifc", u".aiff"}},
    {MediaAsf, {u".asf", u".wma", u".wm", u".wmd"}},
    {MediaAsf | MediaVideo, {u".wmv"}},
    {MediaMidi, {u".mid", u".midi", u".rmi"}},
};

// The look-up: a regular file, hidden ones included; not a folder, nor a
// named pipe, whose opening would wait for a writer. Opening first and asking
// the open file what it is spares a second walk of the path, which costs as
// much as the rest of a tag read when a folder scan reads thousands of files.
bool OpenRegularFile(const QString &path, QFile &file) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    if (file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
#else
    file.setFileName(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
#endif
}

} // namespace

int32_t IsMediaFile(const QString &name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return 0; // no extension, the empty name included
    const QString extension = name.sliced(dot).toLower();
    for (const KindGroup &group : kGroups)
        for (const char16_t *e : group.extensions)
            if (extension == QStringView(e))
                return group.kind;
    return 0;
}

bool ReadMediaInfo(TrackInfo &info, const CodePage &codePage) {
    QFile file;
    if (!OpenRegularFile(info.Path, file)) {
        // Found but not readable: it still has its kind.
        if (const QFileInfo found(info.Path); found.isFile())
            info.Kind = IsMediaFile(found.fileName());
        return false;
    }
    info.Kind = IsMediaFile(info.Path.sliced(info.Path.lastIndexOf(u'/') + 1)); // the bare name
    if (info.Kind & MediaMp3)
        return ReadMp3Info(file, info, codePage);
    if (info.Kind & MediaAsf)
        return ReadAsfInfo(file, info);
    return false;
}

} // namespace vireon
