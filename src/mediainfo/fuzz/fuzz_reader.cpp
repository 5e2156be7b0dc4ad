// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a media file for one tag reader (chosen when compiling): the
// reader must neither crash, hang nor allocate without bound.
#include "mediainfo/AsfInfo.h"
#include "mediainfo/Mp3Info.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    vireon::TrackInfo info;
    VIREON_FUZZ_READ(buffer, info);
    return 0;
}
