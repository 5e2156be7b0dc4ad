#include "mediainfo/MediaInfo.h"

#include "mediainfo/AsfInfo.h"
#include "mediainfo/ByteReader.h"
#include "mediainfo/Mp3Info.h"

#include <initializer_list>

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

bool ReadMediaInfo(TrackInfo &info, const CodePage &codePage, FileStatus *status) {
    const MediaFile file(info.Path);
    if (status)
        *status = file.status();
    // A file found but not readable still has its kind.
    if (file.isFile())
        info.Kind = IsMediaFile(info.Path.sliced(info.Path.lastIndexOf(u'/') + 1)); // the bare name
    if (!file.isOpen())
        return false;
    ByteReader reader(file.fd(), file.size());
    bool read = false;
    if (info.Kind & MediaMp3)
        read = ReadMp3Info(reader, info, codePage);
    else if (info.Kind & MediaAsf)
        read = ReadAsfInfo(reader, info);
    if (status && reader.error() != 0)
        *status = {FileAccess::Unreadable, reader.error()};
    return read;
}

} // namespace vireon
