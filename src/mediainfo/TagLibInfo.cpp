// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/TagLibInfo.h"

#include "mediainfo/ByteReader.h"
#include "mediainfo/Id3v2.h"
#include "mediainfo/RawTags.h"
#include "mediainfo/TagText.h"

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/mp4file.h>
#include <taglib/opusfile.h>
#include <taglib/tfilestream.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vireon {

namespace {

constexpr std::pair<std::u16string_view, TagLibFormat> kExtensions[] = {
    {u"flac", TagLibFormat::Flac}, {u"ogg", TagLibFormat::OggVorbis}, {u"oga", TagLibFormat::OggVorbis},
    {u"opus", TagLibFormat::Opus}, {u"m4a", TagLibFormat::Mp4},       {u"m4b", TagLibFormat::Mp4},
    {u"aac", TagLibFormat::Mp4},   {u"wav", TagLibFormat::Wav},       {u"wv", TagLibFormat::WavPack},
    {u"ape", TagLibFormat::Ape},
};

QString ToQString(const TagLib::String &text) {
    const TagLib::ByteVector utf8 = text.data(TagLib::String::UTF8);
    return CleanText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

QString YearText(unsigned year) { return year > 0 ? QString::number(year) : QString(); }

// The picture of a FLAC or Xiph comment list: the front cover, else the first.
template <typename List> void TakeFlacPicture(const List &pictures, CoverPicture &cover) {
    const TagLib::FLAC::Picture *chosen = nullptr;
    for (const TagLib::FLAC::Picture *picture : pictures) {
        if (!chosen || picture->type() == TagLib::FLAC::Picture::FrontCover) {
            chosen = picture;
            if (picture->type() == TagLib::FLAC::Picture::FrontCover)
                break;
        }
    }
    if (!chosen)
        return;
    const TagLib::ByteVector data = chosen->data();
    cover.data = QByteArray(data.data(), qsizetype(data.size()));
    cover.mimeType = ToQString(chosen->mimeType());
}

void TakeMp4Cover(TagLib::MP4::Tag *tag, CoverPicture &cover) {
    if (!tag || !tag->contains("covr"))
        return;
    const TagLib::MP4::CoverArtList covers = tag->item("covr").toCoverArtList();
    if (covers.isEmpty())
        return;
    const TagLib::MP4::CoverArt &art = covers.front();
    const TagLib::ByteVector data = art.data();
    cover.data = QByteArray(data.data(), qsizetype(data.size()));
    switch (art.format()) {
    case TagLib::MP4::CoverArt::JPEG:
        cover.mimeType = QStringLiteral("image/jpeg");
        break;
    case TagLib::MP4::CoverArt::PNG:
        cover.mimeType = QStringLiteral("image/png");
        break;
    case TagLib::MP4::CoverArt::BMP:
        cover.mimeType = QStringLiteral("image/bmp");
        break;
    case TagLib::MP4::CoverArt::GIF:
        cover.mimeType = QStringLiteral("image/gif");
        break;
    default:
        break;
    }
}

// APE items hold a picture as "<file name>\0<bytes>".
void TakeApeCover(TagLib::APE::Tag *tag, CoverPicture &cover) {
    if (!tag)
        return;
    const TagLib::APE::ItemListMap &items = tag->itemListMap();
    const auto found = items.find("COVER ART (FRONT)");
    if (found == items.end())
        return;
    const TagLib::ByteVector value = found->second.binaryData();
    const int nul = value.find('\0');
    if (nul < 0)
        return;
    const TagLib::ByteVector data = value.mid(unsigned(nul) + 1);
    cover.data = QByteArray(data.data(), qsizetype(data.size()));
    if (cover.data.startsWith("\xFF\xD8"))
        cover.mimeType = QStringLiteral("image/jpeg");
    else if (cover.data.startsWith("\x89PNG"))
        cover.mimeType = QStringLiteral("image/png");
}

// The file of a format on a stream, its audio properties read the fast way
// (the length from the headers, not by walking the audio).
std::unique_ptr<TagLib::File> OpenAs(TagLibFormat format, TagLib::IOStream *stream) {
    constexpr auto kStyle = TagLib::AudioProperties::Fast;
    switch (format) {
    case TagLibFormat::Flac:
        return std::make_unique<TagLib::FLAC::File>(stream, TagLib::ID3v2::FrameFactory::instance(), true,
                                                    kStyle);
    case TagLibFormat::OggVorbis:
        return std::make_unique<TagLib::Ogg::Vorbis::File>(stream, true, kStyle);
    case TagLibFormat::Opus:
        return std::make_unique<TagLib::Ogg::Opus::File>(stream, true, kStyle);
    case TagLibFormat::Mp4:
        return std::make_unique<TagLib::MP4::File>(stream, true, kStyle);
    case TagLibFormat::Wav:
        return std::make_unique<TagLib::RIFF::WAV::File>(stream, true, kStyle);
    case TagLibFormat::WavPack:
        return std::make_unique<TagLib::WavPack::File>(stream, true, kStyle);
    case TagLibFormat::Ape:
        return std::make_unique<TagLib::APE::File>(stream, true, kStyle);
    case TagLibFormat::None:
        break;
    }
    return nullptr;
}

void TakeCover(TagLibFormat format, TagLib::File &file, CoverPicture &cover) {
    switch (format) {
    case TagLibFormat::Flac:
        TakeFlacPicture(static_cast<TagLib::FLAC::File &>(file).pictureList(), cover);
        break;
    case TagLibFormat::OggVorbis:
        if (auto *tag = static_cast<TagLib::Ogg::Vorbis::File &>(file).tag())
            TakeFlacPicture(tag->pictureList(), cover);
        break;
    case TagLibFormat::Opus:
        if (auto *tag = static_cast<TagLib::Ogg::Opus::File &>(file).tag())
            TakeFlacPicture(tag->pictureList(), cover);
        break;
    case TagLibFormat::Mp4:
        TakeMp4Cover(static_cast<TagLib::MP4::File &>(file).tag(), cover);
        break;
    case TagLibFormat::WavPack:
        TakeApeCover(static_cast<TagLib::WavPack::File &>(file).APETag(), cover);
        break;
    case TagLibFormat::Ape:
        TakeApeCover(static_cast<TagLib::APE::File &>(file).APETag(), cover);
        break;
    case TagLibFormat::Wav:
    case TagLibFormat::None:
        break;
    }
}

// Whether the file begins as its format does (after an ID3v2 tag, which some
// writers put before FLAC, WavPack and APE data): TagLib takes some formats
// on trust and would make a file of anything.
bool HasFormatMark(int fd, TagLibFormat format) {
    uchar head[12] = {};
    if (::pread(fd, head, sizeof head, 0) != qint64(sizeof head))
        return false;
    if (std::memcmp(head, "ID3", 3) == 0) {
        const qint64 skip = 10 + (qint64(head[6] & 0x7F) << 21 | qint64(head[7] & 0x7F) << 14 |
                                  qint64(head[8] & 0x7F) << 7 | qint64(head[9] & 0x7F));
        if (::pread(fd, head, sizeof head, skip) != qint64(sizeof head))
            return false;
    }
    const auto at = [&](qsizetype offset, std::string_view mark) {
        return std::memcmp(head + offset, mark.data(), mark.size()) == 0;
    };
    switch (format) {
    case TagLibFormat::Flac:
        return at(0, "fLaC");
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

Undecoded FindUndecoded(TagLibFormat format, TagLib::File &file, const TrackInfo &work) {
    // A dropped field leaves no trace: any missing one may be undecoded.
    const auto dropped = [&](const TagLib::Tag *tag) {
        return FindUndecoded(work, [&](const char *) { return tag != nullptr; });
    };
    const auto ape = [&](const TagLib::APE::Tag *tag) {
        return FindUndecoded(work, [&](const char *key) { return tag && tag->itemListMap().contains(key); });
    };
    switch (format) {
    case TagLibFormat::Flac:
        return dropped(static_cast<TagLib::FLAC::File &>(file).xiphComment());
    case TagLibFormat::OggVorbis:
        return dropped(static_cast<TagLib::Ogg::Vorbis::File &>(file).tag());
    case TagLibFormat::Opus:
        return dropped(static_cast<TagLib::Ogg::Opus::File &>(file).tag());
    case TagLibFormat::WavPack:
        return ape(static_cast<TagLib::WavPack::File &>(file).APETag());
    case TagLibFormat::Ape:
        return ape(static_cast<TagLib::APE::File &>(file).APETag());
    case TagLibFormat::Wav: {
        auto &wav = static_cast<TagLib::RIFF::WAV::File &>(file);
        if (wav.hasID3v2Tag())
            return {HasLatin1Letters(work.Title), HasLatin1Letters(work.Artist),
                    HasLatin1Letters(work.Album)};
        return dropped(wav.hasInfoTag() ? wav.InfoTag() : nullptr);
    }
    case TagLibFormat::Mp4:
    case TagLibFormat::None:
        break;
    }
    return {};
}

// The undecoded fields read again from the file's bytes: valid UTF-8 as
// UTF-8, anything else through the code page.
void MendFromBytes(int fd, TagLibFormat format, const Undecoded &which, const CodePage &codePage,
                   TrackInfo &work) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return;
    ByteReader reader(fd, st.st_size);
    LegacyDecoder decoder(codePage);
    RawTagTexts texts;
    switch (format) {
    case TagLibFormat::Flac:
        texts = ParseXiphComments(FlacCommentBlock(reader));
        break;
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

bool ReadTagLibInfo(int fd, TagLibFormat format, TrackInfo &info, const CodePage &codePage,
                    CoverPicture *cover) {
    if (!HasFormatMark(fd, format))
        return false;
    // TagLib's stream closes the descriptor it is given: it gets its own.
    const int own = ::dup(fd);
    if (own < 0)
        return false;
    if (::lseek(own, 0, SEEK_SET) != 0) {
        ::close(own);
        return false;
    }
    TagLib::FileStream stream(own, true);
    if (!stream.isOpen()) {
        ::close(own);
        return false;
    }
    const std::unique_ptr<TagLib::File> file = OpenAs(format, &stream);
    if (!file || !file->isValid())
        return false;
    TrackInfo work = info;
    const TagLib::Tag *tag = file->tag();
    // WAV: the ID3v2 chunk where there is one, else the RIFF INFO list, which
    // is what most writers fill.
    if (format == TagLibFormat::Wav) {
        auto &wav = static_cast<TagLib::RIFF::WAV::File &>(*file);
        if (!wav.hasID3v2Tag())
            tag = wav.InfoTag();
    }
    if (tag) {
        work.Title = ToQString(tag->title());
        work.Artist = ToQString(tag->artist());
        work.Album = ToQString(tag->album());
        work.Year = YearText(tag->year());
        if (const Undecoded undecoded = FindUndecoded(format, *file, work); undecoded.any())
            MendFromBytes(fd, format, undecoded, codePage, work);
    }
    if (const TagLib::AudioProperties *audio = file->audioProperties()) {
        work.Seconds = audio->lengthInSeconds();
        if (audio->bitrate() > 0)
            work.BitRate = QString::number(audio->bitrate()) + QStringLiteral("Kbps");
        if (audio->sampleRate() > 0)
            work.SampleRate = NumberText(audio->sampleRate() / 1000.0) + QStringLiteral("KHz");
    }
    if (cover)
        TakeCover(format, *file, *cover);
    info = std::move(work);
    return true;
}

} // namespace vireon
