// SPDX-License-Identifier: GPL-3.0-or-later
// The TagLib module: the formats our own readers do not know, read by TagLib.
// It holds TagLib and nothing of ours but the types it fills, so the program
// and vireon-cli alike can load it.
#include "mediainfo/TagLibModule.h"

#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tfilestream.h>
#include <taglib/trueaudiofile.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include <memory>
#include <unistd.h>

namespace vireon {

namespace {

// Reads tags, audio properties and cover pictures through TagLib for the two exported functions at
// the end. One gets a descriptor and a format and goes through Read and OpenAs; the other gets a
// path and lets TagLib choose the file type. Both find the cover with TakeCover, which goes by the
// type of the opened file and passes its pictures to the helper for that kind of tag. What is
// found is copied into the caller's structures, because the TagLib objects end with the call.
QString ToQString(const TagLib::String &text) {
    const TagLib::ByteVector utf8 = text.data(TagLib::String::UTF8);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The limit is inclusive: a picture of exactly kMaxCoverBytes is taken.
bool Fits(const TagLib::ByteVector &data) { return !data.isEmpty() && data.size() <= kMaxCoverBytes; }

void Take(const TagLib::ByteVector &data, QString mimeType, CoverPicture &cover) {
    // This QByteArray constructor makes a deep copy, so the cover outlives the TagLib file.
    cover.data = QByteArray(data.data(), qsizetype(data.size()));
    cover.mimeType = std::move(mimeType);
}

// Of several pictures the front cover, else the first; empty and oversized
// ones are not there.
template <typename List, typename IsFront, typename DataOf, typename MimeOf>
void TakeFrontOrFirst(const List &pictures, IsFront isFront, DataOf dataOf, MimeOf mimeOf,
                      CoverPicture &cover) {
    // With a back cover before the front one, the back is copied first and then replaced. Without
    // a front cover the first that fits stays, and if none fits the cover is left as it came.
    bool haveFirst = false;
    for (const auto &picture : pictures) {
        if (!Fits(dataOf(picture)))
            continue;
        if (isFront(picture)) {
            Take(dataOf(picture), mimeOf(picture), cover);
            return;
        }
        if (!haveFirst) {
            Take(dataOf(picture), mimeOf(picture), cover);
            haveFirst = true;
        }
    }
}

template <typename List> void TakeXiphPicture(const List &pictures, CoverPicture &cover) {
    using Picture = TagLib::FLAC::Picture;
    TakeFrontOrFirst(
        pictures, [](const Picture *p) { return p->type() == Picture::FrontCover; },
        [](const Picture *p) { return p->data(); }, [](const Picture *p) { return ToQString(p->mimeType()); },
        cover);
}

void TakeId3v2Picture(TagLib::ID3v2::Tag *tag, CoverPicture &cover) {
    if (!tag)
        return;
    using Frame = TagLib::ID3v2::AttachedPictureFrame;
    // The tag hands out base class pointers; those that are not picture frames are dropped here.
    // The frames still belong to the tag, so the list must not outlive it.
    TagLib::List<const Frame *> frames;
    for (TagLib::ID3v2::Frame *frame : tag->frameList("APIC"))
        if (const auto *picture = dynamic_cast<const Frame *>(frame))
            frames.append(picture);
    TakeFrontOrFirst(
        frames, [](const Frame *f) { return f->type() == Frame::FrontCover; },
        [](const Frame *f) { return f->picture(); }, [](const Frame *f) { return ToQString(f->mimeType()); },
        cover);
}

QString Mp4MimeType(TagLib::MP4::CoverArt::Format format) {
    switch (format) {
    case TagLib::MP4::CoverArt::JPEG:
        return QStringLiteral("image/jpeg");
    case TagLib::MP4::CoverArt::PNG:
        return QStringLiteral("image/png");
    case TagLib::MP4::CoverArt::BMP:
        return QStringLiteral("image/bmp");
    case TagLib::MP4::CoverArt::GIF:
        return QStringLiteral("image/gif");
    default:
        // The picture is still taken when its format is not listed, with an empty MIME type.
        return {};
    }
}

// MP4 says nothing of which cover is the front: the first it is.
void TakeMp4Cover(TagLib::MP4::Tag *tag, CoverPicture &cover) {
    if (!tag || !tag->contains("covr"))
        return;
    using Art = TagLib::MP4::CoverArt;
    // Every picture counts as front, so the search ends at the first one that fits; an oversized
    // one before it is passed over.
    TakeFrontOrFirst(
        tag->item("covr").toCoverArtList(), [](const Art &) { return true; },
        [](const Art &a) { return a.data(); }, [](const Art &a) { return Mp4MimeType(a.format()); }, cover);
}

// An APE binary item holds a file name, a zero byte, then the picture. Tags
// keep their keys in capitals.
void TakeApeCover(TagLib::APE::Tag *tag, CoverPicture &cover) {
    if (!tag)
        return;
    const TagLib::APE::ItemListMap &items = tag->itemListMap();
    // The order of the keys is the order of preference. An item that is not binary, has no zero
    // byte or does not fit passes the turn to the next key.
    for (const char *key : {"COVER ART (FRONT)", "COVER ART (OTHER)", "COVER ART (BACK)"}) {
        const auto found = items.find(key);
        if (found == items.end() || found->second.type() != TagLib::APE::Item::Binary)
            continue;
        const TagLib::ByteVector value = found->second.binaryData();
        const int zero = value.find('\0');
        if (zero < 0)
            continue;
        // After "cover.jpg" the zero is at 9 and the picture starts at 10. If nothing follows the
        // zero, data is empty and Fits turns it down.
        const TagLib::ByteVector data = value.mid(unsigned(zero) + 1);
        if (!Fits(data))
            continue;
        // The type is told from the first bytes of the picture; for other bytes it stays empty and
        // the picture is taken all the same.
        QString mimeType;
        if (data.startsWith("\xFF\xD8"))
            mimeType = QStringLiteral("image/jpeg");
        else if (data.startsWith("\x89PNG"))
            mimeType = QStringLiteral("image/png");
        Take(data, mimeType, cover);
        return;
    }
}

// The file of a format on a stream, its audio properties read the fast way
// (the length from the headers, not by walking the audio).
std::unique_ptr<TagLib::File> OpenAs(TagLibFormat format, TagLib::IOStream *stream) {
    // The file does not take ownership of the stream, so the caller must keep the stream alive
    // longer than the file.
    constexpr auto kStyle = TagLib::AudioProperties::Fast;
    switch (format) {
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
    case TagLibFormat::Flac: // our own reader's
    case TagLibFormat::None:
        break;
    }
    // Read takes null as a failure to open.
    return nullptr;
}

// The cover of any file TagLib opened, by the kind of file it is: the reader
// above and the look-up by name alike.
void TakeCover(TagLib::File *file, CoverPicture &cover) {
    // The Ogg formats come last because they are told by their tag, not by their file class. That
    // branch dereferences file, so it must not be null; both callers check this first. The tag
    // getters may give null, which the helpers accept. A file of no listed kind leaves the cover
    // unchanged.
    if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(file))
        TakeId3v2Picture(mpeg->ID3v2Tag(), cover);
    else if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(file))
        TakeId3v2Picture(wav->ID3v2Tag(), cover);
    else if (auto *aiff = dynamic_cast<TagLib::RIFF::AIFF::File *>(file))
        TakeId3v2Picture(aiff->tag(), cover);
    else if (auto *trueAudio = dynamic_cast<TagLib::TrueAudio::File *>(file))
        TakeId3v2Picture(trueAudio->ID3v2Tag(), cover);
    else if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(file))
        TakeMp4Cover(mp4->tag(), cover);
    else if (auto *wavPack = dynamic_cast<TagLib::WavPack::File *>(file))
        TakeApeCover(wavPack->APETag(), cover);
    else if (auto *ape = dynamic_cast<TagLib::APE::File *>(file))
        TakeApeCover(ape->APETag(), cover);
    else if (auto *mpc = dynamic_cast<TagLib::MPC::File *>(file))
        TakeApeCover(mpc->APETag(), cover);
    else if (auto *xiph = dynamic_cast<TagLib::Ogg::XiphComment *>(file->tag()))
        TakeXiphPicture(xiph->pictureList(), cover); // Vorbis, Opus, Speex, Ogg FLAC
}

// Records whether each key exists, which an empty title alone could not tell. Without a tag the
// flags keep the values they came with.
void NoteApeKeys(const TagLib::APE::Tag *tag, TagLibTags &tags) {
    if (!tag)
        return;
    const TagLib::APE::ItemListMap &items = tag->itemListMap();
    tags.hasTitleKey = items.contains("TITLE");
    tags.hasArtistKey = items.contains("ARTIST");
    tags.hasAlbumKey = items.contains("ALBUM");
}

// False means that the file could not be opened or is not valid. A file without tags or audio
// properties still gives true, with hasTag and hasAudio telling what was filled. Fields with
// nothing to fill them are not reset, so tags should come in fresh.
bool Read(int fd, TagLibFormat format, bool wantCover, TagLibTags &tags) {
    // TagLib's stream closes the descriptor it is given: it gets its own.
    const int own = ::dup(fd);
    if (own < 0)
        return false;
    // The duplicate shares its offset with the caller's descriptor, so this moves the caller's
    // position too. It fails on what cannot seek, such as a pipe.
    if (::lseek(own, 0, SEEK_SET) != 0) {
        ::close(own);
        return false;
    }
    TagLib::FileStream stream(own, true);
    if (!stream.isOpen()) {
        ::close(own);
        return false;
    }
    // Declared after the stream so that it is destroyed first, while the stream it reads from
    // still exists.
    const std::unique_ptr<TagLib::File> file = OpenAs(format, &stream);
    if (!file || !file->isValid())
        return false;
    const TagLib::Tag *tag = file->tag();
    // WAV: the ID3v2 chunk where there is one, else the RIFF INFO list, which
    // is what most writers fill.
    if (format == TagLibFormat::Wav) {
        // The cast relies on OpenAs making exactly this class for this format, as do the casts
        // below.
        auto &wav = static_cast<TagLib::RIFF::WAV::File &>(*file);
        tags.fromId3v2 = wav.hasID3v2Tag();
        if (!tags.fromId3v2)
            tag = wav.InfoTag();
    }
    if (format == TagLibFormat::WavPack)
        NoteApeKeys(static_cast<TagLib::WavPack::File &>(*file).APETag(), tags);
    if (format == TagLibFormat::Ape)
        NoteApeKeys(static_cast<TagLib::APE::File &>(*file).APETag(), tags);
    tags.tagInFile = tag != nullptr;
    // TagLib gives an INFO tag object even when the file has none, so the pointer proves nothing
    // here. A WAV with neither tag ends with hasTag true, tagInFile false and empty texts.
    if (format == TagLibFormat::Wav && !tags.fromId3v2)
        tags.tagInFile = static_cast<TagLib::RIFF::WAV::File &>(*file).hasInfoTag();
    if (tag) {
        tags.hasTag = true;
        tags.title = ToQString(tag->title());
        tags.artist = ToQString(tag->artist());
        tags.album = ToQString(tag->album());
        tags.year = tag->year();
    }
    if (const TagLib::AudioProperties *audio = file->audioProperties()) {
        tags.hasAudio = true;
        tags.seconds = audio->lengthInSeconds();
        tags.kbps = audio->bitrate();
        tags.sampleRate = audio->sampleRate();
    }
    // Finding no cover does not change the result.
    if (wantCover)
        TakeCover(file.get(), tags.cover);
    return true;
}

} // namespace

} // namespace vireon

extern "C" __attribute__((visibility("default"))) bool vireon_cover_with_taglib(const char *path,
                                                                                vireon::CoverPicture *cover) {
    // The false skips the audio properties, which a cover does not need.
    TagLib::FileRef ref(path, false);
    if (ref.isNull())
        return false;
    vireon::TakeCover(ref.file(), *cover);
    // The cover is not cleared first, so a picture already in it would count as found.
    return !cover->isEmpty();
}

// C linkage leaves the symbol name plain and without parameter types, so a caller that finds it by
// name must agree on the signature. The descriptor stays the caller's to close, and tags must not
// be null.
extern "C" __attribute__((visibility("default"))) bool
vireon_read_with_taglib(int fd, vireon::TagLibFormat format, bool wantCover, vireon::TagLibTags *tags) {
    return vireon::Read(fd, format, wantCover, *tags);
}
