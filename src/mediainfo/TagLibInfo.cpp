// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/TagLibInfo.h"

#include "core/CodeFolder.h"
#include "core/Logging.h"
#include "mediainfo/ByteReader.h"
#include "mediainfo/Id3v2.h"
#include "mediainfo/RawTags.h"
#include "mediainfo/TagLibModule.h"
#include "mediainfo/TagText.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string_view>
#include <utility>

namespace vireon {

namespace {

constexpr std::pair<std::u16string_view, TagLibFormat> kExtensions[] = {
    {u"flac", TagLibFormat::Flac}, {u"ogg", TagLibFormat::OggVorbis}, {u"oga", TagLibFormat::OggVorbis},
    {u"opus", TagLibFormat::Opus}, {u"m4a", TagLibFormat::Mp4},       {u"m4b", TagLibFormat::Mp4},
    {u"aac", TagLibFormat::Mp4},   {u"wav", TagLibFormat::Wav},       {u"wv", TagLibFormat::WavPack},
    {u"ape", TagLibFormat::Ape},
};

QString YearText(unsigned year) { return year > 0 ? QString::number(year) : QString(); }

// Whether the file begins as its format does (after an ID3v2 tag, which some
// writers put before WavPack and APE data): TagLib takes some formats on
// trust and would make a file of anything.
bool HasFormatMark(ByteReader &reader, TagLibFormat format) {
    const qint64 start = Id3v2TagSize(reader);
    const uchar *head = reader.peek(start, 12);
    if (reader.failed() || start + 12 > reader.size())
        return false;
    const auto at = [&](qsizetype offset, std::string_view mark) {
        return std::memcmp(head + offset, mark.data(), mark.size()) == 0;
    };
    switch (format) {
    case TagLibFormat::OggVorbis:
    case TagLibFormat::Opus:
        return at(0, "OggS");
    case TagLibFormat::Mp4:
        return at(4, "ftyp");
    case TagLibFormat::Wav:
        return at(0, "RIFF") && at(8, "WAVE");
    case TagLibFormat::WavPack:
        return at(0, "wvpk");
    case TagLibFormat::Ape:
        return at(0, "MAC ");
    case TagLibFormat::Flac: // our own reader's
    case TagLibFormat::None:
        break;
    }
    return false;
}

// The fields TagLib could not decode. Xiph comments, APE items and RIFF INFO
// hold UTF-8, and TagLib drops what is not: a Xiph comment or INFO field goes
// altogether, an APE item keeps its key with an empty text; a text can hold
// U+FFFD. A WAV file's ID3v2 chunk in Latin-1 frames comes back as Latin-1
// letters, which are code-page bytes as often. Only these files read the
// bytes again; one whose three texts are there and clean costs nothing more.
struct Undecoded {
    bool title = false, artist = false, album = false;
    bool any() const { return title || artist || album; }
};

bool HasReplacement(const QString &text) { return text.contains(QChar::ReplacementCharacter); }

bool HasLatin1Letters(const QString &text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x80 && c.unicode() <= 0xFF) || c == QChar::ReplacementCharacter;
    });
}

// present(key): whether the tag still holds the field TagLib read as text.
template <typename Present> Undecoded FindUndecoded(const TrackInfo &work, Present present) {
    const auto undecoded = [&](const QString &text, const char *key) {
        return HasReplacement(text) || (text.isEmpty() && present(key));
    };
    return {undecoded(work.Title, "TITLE"), undecoded(work.Artist, "ARTIST"), undecoded(work.Album, "ALBUM")};
}

Undecoded FindUndecoded(TagLibFormat format, const TagLibTags &tags, const TrackInfo &work) {
    // A dropped field leaves no trace: any missing one may be undecoded.
    const auto dropped = [&] { return FindUndecoded(work, [&](const char *) { return tags.tagInFile; }); };
    const auto ape = [&] {
        return FindUndecoded(work, [&](const char *key) {
            const std::string_view name(key);
            return name == "TITLE"    ? tags.hasTitleKey
                   : name == "ARTIST" ? tags.hasArtistKey
                                      : tags.hasAlbumKey;
        });
    };
    switch (format) {
    case TagLibFormat::OggVorbis:
    case TagLibFormat::Opus:
        return dropped();
    case TagLibFormat::WavPack:
    case TagLibFormat::Ape:
        return ape();
    case TagLibFormat::Wav:
        if (tags.fromId3v2)
            return {HasLatin1Letters(work.Title), HasLatin1Letters(work.Artist),
                    HasLatin1Letters(work.Album)};
        return dropped();
    case TagLibFormat::Flac:
    case TagLibFormat::Mp4:
    case TagLibFormat::None:
        break;
    }
    return {};
}

// The undecoded fields read again from the file's bytes: valid UTF-8 as
// UTF-8, anything else through the code page.
void MendFromBytes(ByteReader &reader, TagLibFormat format, const Undecoded &which, const CodePage &codePage,
                   TrackInfo &work) {
    LegacyDecoder decoder(codePage);
    RawTagTexts texts;
    switch (format) {
    case TagLibFormat::OggVorbis:
    case TagLibFormat::Opus:
        texts = ParseXiphComments(OggCommentPacket(reader));
        break;
    case TagLibFormat::WavPack:
    case TagLibFormat::Ape: {
        uchar tail[160] = {};
        const qint64 n = std::min<qint64>(sizeof tail, reader.size());
        reader.readInto(reader.size() - n, qsizetype(n), tail);
        const ApeTagPlace place =
            FindApeTag(QByteArrayView(reinterpret_cast<const char *>(tail), qsizetype(n)), reader.size());
        texts = ReadApeItems(reader, place);
        break;
    }
    case TagLibFormat::Wav:
        if (QByteArray chunk = RiffChunk(reader, "id3 "); !chunk.isEmpty()) {
            // Our own ID3v2 reader, which knows legacy Latin-1 frames.
            QBuffer buffer(&chunk);
            buffer.open(QIODevice::ReadOnly);
            ByteReader inner(buffer);
            TrackInfo id3;
            ReadId3v2(inner, id3, decoder);
            // What our reader did not find stays as TagLib read it.
            const auto take = [](bool undecoded, const QString &text, QString &member) {
                if (undecoded && !text.isEmpty())
                    member = text;
            };
            take(which.title, id3.Title, work.Title);
            take(which.artist, id3.Artist, work.Artist);
            take(which.album, id3.Album, work.Album);
            return;
        }
        texts = ParseRiffInfo(RiffChunk(reader, "LIST", "INFO"));
        break;
    case TagLibFormat::Flac:
    case TagLibFormat::Mp4:
    case TagLibFormat::None:
        return;
    }
    if (reader.failed())
        return;
    if (which.title && !texts.title.isNull())
        work.Title = DecodeTagBytes(texts.title, decoder);
    if (which.artist && !texts.artist.isNull())
        work.Artist = DecodeTagBytes(texts.artist, decoder);
    if (which.album && !texts.album.isNull())
        work.Album = DecodeTagBytes(texts.album, decoder);
}

struct Module {
    TagLibReadFunction read = nullptr;
    TagLibCoverFunction cover = nullptr;
};

// Loaded once, on the first file of its formats, and kept: a folder scan
// reads thousands.
const Module &TagLibModule() {
    static Module module;
    static std::once_flag once;
    std::call_once(once, [] {
        // Beside the core library, or the program the core is built into.
        const QString path = FolderOfCode(reinterpret_cast<const void *>(&TagLibModule)) + u'/' +
                             QLatin1StringView(kTagLibModuleFile);
        void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (handle) {
            module.read = reinterpret_cast<TagLibReadFunction>(dlsym(handle, kTagLibReadSymbol));
            module.cover = reinterpret_cast<TagLibCoverFunction>(dlsym(handle, kTagLibCoverSymbol));
        }
        if (!module.read || !module.cover)
            qCWarning(lcPlaylist).noquote()
                << "the tags of Ogg, Opus, M4A, WAV, WavPack and APE files cannot be read:"
                << (handle ? path + QStringLiteral(" is not the tag module")
                           : QString::fromLocal8Bit(dlerror()));
    });
    return module;
}

} // namespace

TagLibFormat TagLibFormatOf(QStringView name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return TagLibFormat::None;
    const QStringView extension = name.sliced(dot + 1);
    for (const auto &[known, format] : kExtensions)
        if (extension.compare(QStringView(known.data(), qsizetype(known.size())), Qt::CaseInsensitive) == 0)
            return format;
    return TagLibFormat::None;
}

bool ReadTagLibInfo(ByteReader &reader, int fd, TagLibFormat format, TrackInfo &info,
                    const CodePage &codePage, CoverPicture *cover) {
    if (!HasFormatMark(reader, format))
        return false;
    const TagLibReadFunction read = TagLibModule().read;
    TagLibTags tags;
    if (!read || !read(fd, format, cover != nullptr, &tags))
        return false;
    TrackInfo work = info;
    if (tags.hasTag) {
        work.Title = CleanText(tags.title);
        work.Artist = CleanText(tags.artist);
        work.Album = CleanText(tags.album);
        work.Year = YearText(tags.year);
        if (const Undecoded undecoded = FindUndecoded(format, tags, work); undecoded.any())
            MendFromBytes(reader, format, undecoded, codePage, work);
    }
    if (tags.hasAudio) {
        work.Seconds = tags.seconds;
        if (tags.kbps > 0)
            work.BitRate = QString::number(tags.kbps) + QStringLiteral("Kbps");
        if (tags.sampleRate > 0)
            work.SampleRate = NumberText(tags.sampleRate / 1000.0) + QStringLiteral("KHz");
    }
    if (cover) {
        tags.cover.mimeType = CleanText(tags.cover.mimeType);
        *cover = std::move(tags.cover);
    }
    info = std::move(work);
    return true;
}

CoverPicture TagLibCover(const QString &path) {
    CoverPicture cover;
    if (const TagLibCoverFunction read = TagLibModule().cover)
        read(QFile::encodeName(path).constData(), &cover);
    return cover;
}

} // namespace vireon
