// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediainfo/MpegHeader.h"

#include <array>
#include <iterator>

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

constexpr int kSampleRates[3] = {44100, 48000, 32000}; // MPEG 1; MPEG 2 halves, 2.5 quarters

int BitRateRow(const unsigned char *h) {
    const int layer = 4 - LayerBits(h); // 1, 2 or 3
    return VersionBits(h) == 3 ? layer - 1 : (layer == 1 ? 3 : 4);
}

} // namespace

bool IsMpegFrameHeader(const unsigned char *h) {
    return h[0] == 0xFF && (h[1] & 0xE0) == 0xE0 && VersionBits(h) != 1 && LayerBits(h) != 0 &&
           BitRateIndex(h) != 15 && SampleRateIndex(h) != 3;
}

QString MpegBitRateText(const unsigned char *h) {
    // Every text made once: a folder of thousands of files shares them.
    static const auto kTexts = [] {
        std::array<std::array<QString, 15>, std::size(kBitRates)> texts;
        for (size_t row = 0; row < texts.size(); ++row)
            for (size_t i = 1; i < texts[row].size(); ++i)
                texts[row][i] = QString::number(kBitRates[row][i]) + QStringLiteral("Kbps");
        return texts;
    }();
    if (!IsMpegFrameHeader(h))
        return {};
    return kTexts[size_t(BitRateRow(h))][size_t(BitRateIndex(h))]; // free format (index 0): empty
}

QString MpegSampleRateText(const unsigned char *h) {
    static const QString kRates[3][3] = {
        {QStringLiteral("11.025KHz"), QStringLiteral("12KHz"), QStringLiteral("8KHz")}, // MPEG 2.5
        {QStringLiteral("22.05KHz"), QStringLiteral("24KHz"), QStringLiteral("16KHz")}, // MPEG 2
        {QStringLiteral("44.1KHz"), QStringLiteral("48KHz"), QStringLiteral("32KHz")},  // MPEG 1
    };
    if (!IsMpegFrameHeader(h))
        return {};
    const int row = VersionBits(h) == 0 ? 0 : VersionBits(h) - 1;
    return kRates[row][SampleRateIndex(h)];
}

int MpegBitRateKbps(const unsigned char *h) {
    return IsMpegFrameHeader(h) ? kBitRates[BitRateRow(h)][BitRateIndex(h)] : 0;
}

int MpegSampleRateHz(const unsigned char *h) {
    if (!IsMpegFrameHeader(h))
        return 0;
    const int shift = VersionBits(h) == 3 ? 0 : (VersionBits(h) == 2 ? 1 : 2);
    return kSampleRates[SampleRateIndex(h)] >> shift;
}

int MpegSamplesPerFrame(const unsigned char *h) {
    if (!IsMpegFrameHeader(h))
        return 0;
    if (LayerBits(h) == 3)
        return 384;
    return LayerBits(h) == 1 && VersionBits(h) != 3 ? 576 : 1152;
}

int MpegXingOffset(const unsigned char *h) {
    const bool mono = (h[3] >> 6) == 3;
    if (VersionBits(h) == 3)
        return 4 + (mono ? 17 : 32);
    return 4 + (mono ? 9 : 17);
}

} // namespace vireon
