#include "mediainfo/MediaInfo.h"

#include "mediainfo/AsfInfo.h"
#include "mediainfo/Mp3Info.h"

#include <QFileInfo>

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

bool ReadMediaInfo(TrackInfo &info, const CodePage &codePage) {
    // Hidden files count like any other; a folder named like a media file does not.
    const QFileInfo file(info.Path);
    if (!file.isFile())
        return false;
    info.Kind = IsMediaFile(file.fileName());
    if (info.Kind & MediaMp3)
        return ReadMp3Info(info, codePage);
    if (info.Kind & MediaAsf)
        return ReadAsfInfo(info);
    return false;
}

} // namespace vireon
