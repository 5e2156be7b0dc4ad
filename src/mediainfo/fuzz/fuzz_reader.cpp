// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a media file for one tag reader (chosen when compiling): the
// reader must neither crash, hang nor allocate without bound, with a cover
// wanted (which walks the pictures) or not.
#include "mediainfo/AsfInfo.h"
#include "mediainfo/ByteReader.h"
#include "mediainfo/FlacInfo.h"
#include "mediainfo/Mp3Info.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

// The reader's own signature picks its overload; the other one goes unused.
// MP3 and FLAC decode legacy texts through a code page: GB18030 walks the
// multi-byte decoding.
using CodePageReader = bool (*)(vireon::ByteReader &, vireon::TrackInfo &, const vireon::CodePage &,
                                vireon::CoverPicture *);
using AsfReader = bool (*)(QIODevice &, vireon::TrackInfo &, vireon::CoverPicture *);

[[maybe_unused]] void Read(CodePageReader read, QIODevice &device, vireon::CoverPicture *cover) {
    vireon::ByteReader reader(device);
    vireon::TrackInfo info;
    read(reader, info, vireon::CodePage("GB18030"), cover);
}

[[maybe_unused]] void Read(AsfReader read, QIODevice &device, vireon::CoverPicture *cover) {
    vireon::TrackInfo info;
    read(device, info, cover);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Read(VIREON_FUZZ_READ, buffer, nullptr);
    vireon::CoverPicture cover;
    Read(VIREON_FUZZ_READ, buffer, &cover);
    return 0;
}
