#include "library/NetLayout.h"

namespace vireon {

namespace {
std::optional<QRectF> Placed(double left, double top, double width, double height) {
    if (width < 0 || height < 0)
        return std::nullopt;
    return QRectF(left, top, width, height);
}
} // namespace

NetContent PlaceNetContent(double W, double H, const NetFrameSizes &f) {
    // skins(2) sits after skins(0) and the stretched top edge.
    const double w1 = W - (f.w0 + f.w2);
    const double skins2Left = f.w0 + w1;
    NetContent c;
    c.T1 = Placed(skins2Left + 350, 120, kNetButtonSize, kNetButtonSize);
    c.I1 = Placed(skins2Left + 100, 120, kNetButtonSize, kNetButtonSize);
    // The right margin is the bottom-left corner's width, not the right edge's.
    c.webNet = Placed(f.w3, f.h1, W - (f.w5 + f.w3), H - (f.h6 + f.h1));
    return c;
}

} // namespace vireon
