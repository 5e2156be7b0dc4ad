// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/FormatProbe.h"

namespace vireon::audio {

namespace {

quint8 At(QByteArrayView bytes, qsizetype i) { return static_cast<quint8>(bytes[i]); }

// An MPEG audio frame header: the sync, a version, a layer, a bit rate and a
// sample rate that are not the reserved values.
bool MpegFrameHeader(QByteArrayView head) {
    if (head.size() < 4 || At(head, 0) != 0xFF || (At(head, 1) & 0xE0) != 0xE0)
        return false;
    const int version = (At(head, 1) >> 3) & 3, layer = (At(head, 1) >> 1) & 3;
    const int bitrate = At(head, 2) >> 4, rate = (At(head, 2) >> 2) & 3;
    return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

} // namespace

qint64 Id3v2TagSize(QByteArrayView head) {
    if (head.size() < 10 || !head.startsWith("ID3") || At(head, 3) == 0xFF || At(head, 4) == 0xFF)
        return 0;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i) {
        if (At(head, i) & 0x80)
            return 0; // not sync-safe: not a tag
        size = (size << 7) | At(head, i);
    }
    const bool footer = At(head, 5) & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

MediaFormat ProbeFormat(QByteArrayView head, bool hadId3) {
    if (head.startsWith("fLaC"))
        return MediaFormat::Flac;
    if (head.startsWith("OggS") && head.size() >= 36) {
        // The first page's first packet starts after the segment table.
        const qsizetype packet = 27 + At(head, 26);
        const QByteArrayView first = head.sliced(std::min(packet, head.size()));
        if (first.startsWith("\x01vorbis"))
            return MediaFormat::Vorbis;
        if (first.startsWith("OpusHead"))
            return MediaFormat::Opus;
        return MediaFormat::Other;
    }
    if (MpegFrameHeader(head))
        return MediaFormat::Mp3;
    // A tag in front of anything else we know nothing of: MP3 is what files
    // tagged so are, and mpg123 finds the first frame past junk.
    if (hadId3 && !head.startsWith("RIFF") && !head.startsWith("\x30\x26\xB2\x75"))
        return MediaFormat::Mp3;
    return MediaFormat::Other;
}

} // namespace vireon::audio
