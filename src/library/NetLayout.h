#pragma once

#include <QRectF>

#include <optional>

namespace vireon {

// The library window's frame pieces that its content placement reads, in
// twips (the window's design sizes by default).
struct NetFrameSizes {
    double w0 = 810; // title bar, left part
    double h1 = 375; // top edge
    double w2 = 600; // title bar, right part
    double w3 = 105; // left edge
    double w5 = 105; // bottom-left corner
    double h6 = 300; // bottom edge
};

// Where the library window's own content goes for a window of W x H twips,
// after the frame pieces are placed: the close button T1 and pin picture I1
// in the title bar's right part, the browser inside the frame. A placement
// whose width or height would be negative is left out.
struct NetContent {
    std::optional<QRectF> T1;
    std::optional<QRectF> I1;
    std::optional<QRectF> webNet;
};

inline constexpr double kNetWidth = 9000; // the window cannot be resized
inline constexpr double kNetHeight = 7500;
inline constexpr double kNetButtonSize = 165;

NetContent PlaceNetContent(double W, double H, const NetFrameSizes &frame = {});

} // namespace vireon
