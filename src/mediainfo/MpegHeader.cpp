#include "mediainfo/MpegHeader.h"

namespace vireon {

namespace {

// Version bits of header byte 1: 0 MPEG 2.5, 1 reserved, 2 MPEG 2, 3 MPEG 1.
int VersionBits(const unsigned char *h) { return (h[1] >> 3) & 3; }
// Layer bits: 0 reserved, 1 layer III, 2 layer II, 3 layer I.
int LayerBits(const unsigned char *h) { return (h[1] >> 1) & 3; }
int BitRateIndex(const unsigned char *h) { return h[2] >> 4; }
int SampleRateIndex(const unsigned char *h) { return (h[2] >> 2) & 3; }

// kbps by table row and bit-rate index (index 0 is free format).
constexpr short kBitRates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG 1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // MPEG 1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // MPEG 1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // MPEG 2 and 2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // MPEG 2 and 2.5 layers II, III
};

} // namespace

bool IsMpegFrameHeader(const unsigned char *h) {
    return h[0] == 0xFF && (h[1] & 0xE0) == 0xE0 && VersionBits(h) != 1 && LayerBits(h) != 0 &&
           BitRateIndex(h) != 15 && SampleRateIndex(h) != 3;
}

QString MpegBitRateText(const unsigned char *h) {
    if (!IsMpegFrameHeader(h))
        return {};
    const int layer = 4 - LayerBits(h); // 1, 2 or 3
    const int row = VersionBits(h) == 3 ? layer - 1 : (layer == 1 ? 3 : 4);
    const int kbps = kBitRates[row][BitRateIndex(h)];
    return kbps ? QString::number(kbps) + QStringLiteral("Kbps") : QString();
}

QString MpegSampleRateText(const unsigned char *h) {
    static constexpr const char *kRates[3][3] = {
        {"11.025", "12", "8"}, // MPEG 2.5
        {"22.05", "24", "16"}, // MPEG 2
        {"44.1", "48", "32"},  // MPEG 1
    };
    if (!IsMpegFrameHeader(h))
        return {};
    const int row = VersionBits(h) == 0 ? 0 : VersionBits(h) - 1;
    return QLatin1StringView(kRates[row][SampleRateIndex(h)]) + QStringLiteral("KHz");
}

} // namespace vireon
