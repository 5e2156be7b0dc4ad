// Any bytes as an ASF file: the reader must neither crash, hang nor allocate
// without bound.
#include "mediainfo/AsfInfo.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    vireon::TrackInfo info;
    vireon::ReadAsfInfo(buffer, info);
    return 0;
}
