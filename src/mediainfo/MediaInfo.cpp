// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/MediaInfo.h"

#include "mediainfo/AsfInfo.h"
#include "mediainfo/ByteReader.h"
#include "mediainfo/FlacInfo.h"
#include "mediainfo/Mp3Info.h"
#include "mediainfo/MpegHeader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace vireon {

namespace {

// Each extension once: ".mpa" is video, not MP3.
constexpr std::pair<std::u16string_view, int32_t> kExtensions[] = {
    {u".mpg", MediaVideo}, {u".mpeg", MediaVideo}, {u".avi", MediaVideo}, {u".mpe", MediaVideo},
    {u".mpa", MediaVideo}, {u".m1v", MediaVideo},  {u".ifo", MediaVideo}, {u".vob", MediaVideo},
    {u".mp3", MediaMp3},   {u".wav", MediaWave},   {u".snd", MediaWave},  {u".aif", MediaWave},
    {u".au", MediaWave},   {u".aifc", MediaWave},  {u".aiff", MediaWave}, {u".asf", MediaAsf},
    {u".wma", MediaAsf},   {u".wm", MediaAsf},     {u".wmd", MediaAsf},   {u".wmv", MediaAsf | MediaVideo},
    {u".mid", MediaMidi},  {u".midi", MediaMidi},  {u".rmi", MediaMidi},
};

// An ASCII extension of up to eight characters as one number (seven bits a
// character, the length above them): a folder scan classifies thousands of
// names, each against the whole table.
constexpr qsizetype kKeyLength = 8;
constexpr quint64 ExtensionKey(std::u16string_view extension) {
    quint64 key = quint64(extension.size()) << 56;
    for (size_t i = 0; i < extension.size(); ++i) {
        const char16_t c = extension[i];
        key |= quint64(c >= u'A' && c <= u'Z' ? c + 32 : c) << (7 * i);
    }
    return key;
}
constexpr auto kKeys = [] {
    std::array<quint64, std::size(kExtensions)> keys{};
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = ExtensionKey(kExtensions[i].first);
    return keys;
}();

} // namespace

int32_t IsMediaFile(QStringView name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return 0; // no extension, the empty name included
    // Lowered as ASCII where it is ASCII; anything else as QString lowers it.
    QStringView extension = name.sliced(dot);
    QString lowered;
    auto ascii = [](QStringView text) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    };
    if (!ascii(extension)) {
        lowered = extension.toString().toLower();
        extension = lowered;
    }
    // Every extension in the table is ASCII and at most eight characters long.
    if (extension.size() > kKeyLength || !ascii(extension))
        return 0;
    const quint64 key = ExtensionKey(std::u16string_view(extension.utf16(), size_t(extension.size())));
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i] == key)
            return kExtensions[i].second;
    return 0;
}

bool HasOwnTagReader(QStringView name) {
    return (IsMediaFile(name) & (MediaMp3 | MediaAsf)) || TagLibFormatOf(name) != TagLibFormat::None;
}

namespace {

// Renamed files are common: a ".wma" that begins as an MP3 does (its ID3v2
// tag or a frame header at the very start) is one. Only the start counts, as
// a frame header turns up by chance in a few kilobytes of anything.
bool StartsAsMp3(ByteReader &reader) {
    const uchar *head = reader.peek(0, 4);
    return std::memcmp(head, "ID3", 3) == 0 || IsMpegFrameHeader(head);
}

bool ReadOpened(MediaFile &file, TrackInfo &info, const CodePage &codePage, FileStatus *status,
                CoverPicture *cover) {
    // A file found but not readable still has its kind.
    const QStringView name = QStringView(info.Path).sliced(info.Path.lastIndexOf(u'/') + 1);
    const int32_t kind = file.isFile() ? IsMediaFile(name) : 0;
    const TagLibFormat tagLibFormat = TagLibFormatOf(name);
    const bool readable = (kind & (MediaMp3 | MediaAsf)) || tagLibFormat != TagLibFormat::None;
    // Where no reader will tell a folder by its first read, fstat does.
    if (!readable)
        file.checkType();
    if (status)
        *status = file.status();
    const int32_t given = info.Kind;
    if (file.isFile())
        info.Kind = kind;
    if (!file.isOpen())
        return false;
    ByteReader reader(file.fd(), file.size());
    bool read = false;
    if (kind & MediaMp3) {
        read = ReadMp3Info(reader, info, codePage, cover);
    } else if (kind & MediaAsf) {
        read = ReadAsfInfo(reader, info, cover);
        if (!read && !reader.failed() && StartsAsMp3(reader))
            read = ReadMp3Info(reader, info, codePage, cover);
    } else if (tagLibFormat == TagLibFormat::Flac) {
        read = ReadFlacInfo(reader, info, codePage, cover);
    } else if (tagLibFormat != TagLibFormat::None) {
        // TagLib reads through its own buffered stream; a folder shows here.
        reader.peek(0, 1);
        if (!reader.failed())
            read = ReadTagLibInfo(reader, file.fd(), tagLibFormat, info, codePage, cover);
    }
    if (reader.error() == EISDIR) {
        // A folder named like a song (the readers change nothing of info
        // when their first read fails): its kind stays what it was.
        file.foundFolder();
        info.Kind = given;
        if (status)
            *status = file.status();
        return false;
    }
    if (status && reader.error() != 0)
        *status = {FileAccess::Unreadable, reader.error()};
    return read;
}

} // namespace

bool ReadMediaInfo(TrackInfo &info, const CodePage &codePage, FileStatus *status, CoverPicture *cover) {
    MediaFile file(info.Path);
    return ReadOpened(file, info, codePage, status, cover);
}

bool ReadMediaInfo(TrackInfo &info, const char *name, const CodePage &codePage, FileStatus *status,
                   CoverPicture *cover) {
    MediaFile file(name);
    return ReadOpened(file, info, codePage, status, cover);
}

} // namespace vireon
