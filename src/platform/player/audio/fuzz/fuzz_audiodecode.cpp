// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a media file: the probe and the decoder it chooses never
// crash, hang or run away with memory, and a decoder never returns more
// frames than it was asked for.
#include "platform/player/audio/MediaOpener.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace vireon::audio;
    QString error;
    const auto decoder =
        OpenBytes(MemorySource(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))), &error);
    if (!decoder)
        return 0;
    const AudioFormat format = decoder->format();
    if (!format.valid() || format.channels > 8)
        std::abort();
    constexpr qint64 Frames = 2048;
    std::vector<float> buffer(static_cast<size_t>(Frames * format.channels));
    for (int step = 0; step < 4; ++step) {
        const qint64 got = decoder->read(buffer.data(), Frames);
        if (got > Frames)
            std::abort();
        if (got <= 0)
            break;
        if (step == 1)
            decoder->seek(0);
    }
    return 0;
}
