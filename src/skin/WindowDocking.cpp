// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/WindowDocking.h"

#include "core/Twips.h"
#include "platform/picture/PictureElement.h"

#include <QWidget>

namespace vireon {

// Joins docking geometry in twips to widgets placed in pixels. A window's place is read out as
// twips, and the points that DragTo and FollowMain return are turned back into pixels to move it.
// Press and move handlers share the drag anchor through SharedState.
QRectF TwipsGeometry(const QWidget &window) {
    const QRect g = window.geometry();
    return QRectF(PxToTwips(g.x()), PxToTwips(g.y()), PxToTwips(g.width()), PxToTwips(g.height()));
}

void MoveToTwips(QWidget &window, QPointF topLeft) {
    window.move(TwipsToPx(topLeft.x()), TwipsToPx(topLeft.y()));
}

// The connections end with the image or the window, but state is captured by reference and must
// live as long as they do.
void ConnectWindowDrag(PictureElement &image, QWidget &window, SharedState &state) {
    QObject::connect(
        &image, &PictureElement::mouseDown, &window,
        [&state](Qt::MouseButton, Qt::MouseButtons buttons, QPointF pos) { DragStart(state, buttons, pos); });
    QObject::connect(&image, &PictureElement::mouseMove, &window,
                     [&image, &window, &state](Qt::MouseButtons buttons, QPointF) {
                         if (!LeftOnly(buttons))
                             return;
                         // The image's corner within the window, in twips, since the drag surface
                         // need not start at the window's own corner.
                         const QPointF origin = QPointF(image.mapTo(&window, QPoint(0, 0))) * kTwipsPerPixel;
                         MoveToTwips(window, DragTo(image.globalTwips(), origin, state));
                     });
}

void FollowMainWindow(const SharedState &state, const QWidget &main,
                      const std::array<QWidget *, 3> &windows) {
    for (const FollowMove &m : FollowMain(state, TwipsGeometry(main)))
        if (QWidget *w = windows[static_cast<int>(m.which)])
            MoveToTwips(*w, m.topLeft);
}

} // namespace vireon
