// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/MediaOpener.h"

#include "platform/player/audio/AvLoader.h"
#include "platform/player/audio/FormatProbe.h"
#include "platform/player/audio/Mpg123Decoder.h"
#include "platform/player/audio/XiphDecoders.h"

#include "core/UrlScheme.h"

#include <cstdio>

namespace vireon::audio {

namespace {

// Picks a decoder for a media and opens it. Addresses go straight to libav; local files are probed
// by their first bytes, past an ID3v2 tag if there is one, with the source put back where it was.
// A recognised format is tried with its own decoder first, and OpenMedia() then falls back to
// libav, while OpenBytes() stays with the probe's choice.
MediaFormat Probe(ByteSource &source) {
    const QByteArray head = source.peek(ProbeBytes);
    const qint64 tag = Id3v2TagSize(head);
    if (tag == 0)
        return ProbeFormat(head);
    const qint64 start = source.position();
    if (source.seek(tag, SEEK_SET) < 0)
        return MediaFormat::Mp3;
    const QByteArray after = source.peek(ProbeBytes);
    source.seek(start, SEEK_SET);
    return ProbeFormat(after, true);
}

// Takes the source over even when opening fails. Other yields nullptr and leaves error untouched.
std::unique_ptr<Decoder> OpenOurs(MediaFormat format, std::unique_ptr<ByteSource> source, QString *error) {
    switch (format) {
    case MediaFormat::Mp3:
        return OpenMpg123Decoder(std::move(source), error);
    case MediaFormat::Flac:
        return OpenFlacDecoder(std::move(source), error);
    case MediaFormat::Vorbis:
        return OpenVorbisDecoder(std::move(source), error);
    case MediaFormat::Opus:
        return OpenOpusDecoder(std::move(source), error);
    case MediaFormat::Other:
        break;
    }
    return nullptr;
}

bool IsAddress(const QByteArray &target) { return !UrlSchemeOf(target).isEmpty(); }

} // namespace

std::unique_ptr<Decoder> OpenMedia(const QByteArray &target, const std::atomic_bool *cancel, QString *error) {
    if (IsAddress(target))
        return OpenAvDecoder(target, nullptr, cancel, error);
    std::unique_ptr<ByteSource> source = OpenFileSource(target, error);
    if (!source)
        return nullptr;
    const MediaFormat format = Probe(*source);
    if (format != MediaFormat::Other) {
        // The source was moved into the failed attempt, so libav needs the file opened anew from
        // its start.
        if (auto decoder = OpenOurs(format, std::move(source), error))
            return decoder;
        // Named like one of ours but not readable by it: libav may know it.
        if (!(source = OpenFileSource(target, error)))
            return nullptr;
    }
    QString avError;
    if (auto decoder = OpenAvDecoder(target, std::move(source), cancel, &avError))
        return decoder;
    // When one of our decoders recognised the format and gave a reason, that reason is kept over
    // libav's.
    if (format == MediaFormat::Other || error->isEmpty())
        *error = avError;
    return nullptr;
}

std::unique_ptr<Decoder> OpenBytes(std::unique_ptr<ByteSource> source, QString *error) {
    const MediaFormat format = Probe(*source);
    // No second try here: the source is used up by the first one, and there is no target to
    // reopen.
    if (format != MediaFormat::Other)
        return OpenOurs(format, std::move(source), error);
    return OpenAvDecoder({}, std::move(source), nullptr, error);
}

} // namespace vireon::audio
