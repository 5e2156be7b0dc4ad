#include "mediainfo/MediaInfo.h"

#include "mediainfo/AsfInfo.h"
#include "mediainfo/ByteReader.h"
#include "mediainfo/Mp3Info.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace vireon {

namespace {

struct KindGroup {
    int32_t kind;
    std::initializer_list<QStringView> extensions;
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

int32_t IsMediaFile(QStringView name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return 0; // no extension, the empty name included
    // The extensions are short ASCII: lower those in a small buffer (a folder
    // scan classifies thousands of names); anything else as QString lowers it.
    const QStringView extension = name.sliced(dot);
    char16_t buffer[8];
    QStringView lower;
    QString lowered;
    if (extension.size() <= qsizetype(std::size(buffer)) &&
        std::all_of(extension.begin(), extension.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        for (qsizetype i = 0; i < extension.size(); ++i) {
            const char16_t c = extension[i].unicode();
            buffer[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        }
        lower = QStringView(buffer, extension.size());
    } else {
        lowered = extension.toString().toLower();
        lower = lowered;
    }
    for (const KindGroup &group : kGroups)
        for (const QStringView e : group.extensions)
            if (lower.size() == e.size() && std::equal(e.begin(), e.end(), lower.begin()))
                return group.kind;
    return 0;
}

namespace {

bool ReadOpened(const MediaFile &file, TrackInfo &info, const CodePage &codePage, FileStatus *status) {
    if (status)
        *status = file.status();
    // A file found but not readable still has its kind.
    if (file.isFile())
        info.Kind =
            IsMediaFile(QStringView(info.Path).sliced(info.Path.lastIndexOf(u'/') + 1)); // the bare name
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

} // namespace

bool ReadMediaInfo(TrackInfo &info, const CodePage &codePage, FileStatus *status) {
    return ReadOpened(MediaFile(info.Path), info, codePage, status);
}

bool ReadMediaInfo(TrackInfo &info, const char *name, const CodePage &codePage, FileStatus *status) {
    return ReadOpened(MediaFile(name), info, codePage, status);
}

} // namespace vireon
