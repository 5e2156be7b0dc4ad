// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a media file for one tag reader (chosen when compiling): the
// reader must neither crash, hang nor allocate without bound.
#include "mediainfo/AsfInfo.h"
#include "mediainfo/ByteReader.h"
#include "mediainfo/FlacInfo.h"
#include "mediainfo/Mp3Info.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

// The reader with what it takes beyond the record: a code page for legacy
// texts; a cover where it reads pictures, and then once more without one,
// as it must then leave the picture bytes alone.
template <typename Info> void Read(QIODevice &device, Info &info) {
    vireon::ByteReader reader(device);
    const vireon::CodePage codePage("GB18030");
    if constexpr (requires(vireon::CoverPicture cover) {
                      VIREON_FUZZ_READ(reader, info, codePage, &cover);
                  }) {
        vireon::CoverPicture cover;
        VIREON_FUZZ_READ(reader, info, codePage, &cover);
        vireon::ByteReader again(device);
        Info plain;
        VIREON_FUZZ_READ(again, plain, codePage, nullptr);
    } else if constexpr (requires { VIREON_FUZZ_READ(reader, info, codePage); }) {
        VIREON_FUZZ_READ(reader, info, codePage);
    } else {
        VIREON_FUZZ_READ(reader, info);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    vireon::TrackInfo info;
    Read(buffer, info);
    return 0;
}
