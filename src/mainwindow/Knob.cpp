// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/Knob.h"

#include <cmath>

namespace vireon {

// Turns mouse events on the knob into signals: a left press stores the grab offset, and each move
// feeds that offset and the knob's current left to the slider's rule.
Knob::Knob(DragRule rule, const Skin &skin, FaceNames faces, QWidget *parent)
    : SkinButton(skin, parent), m_rule(rule) {
    setFaces(std::move(faces));
    setPressedWhileHeld(true);
    connect(this, &PictureElement::mouseDown, this, [this](Qt::MouseButton b, Qt::MouseButtons, QPointF pos) {
        if (b != Qt::LeftButton)
            return;
        m_grabX = static_cast<int>(std::lround(pos.x()));
        Q_EMIT pressed();
    });
    connect(this, &PictureElement::mouseMove, this, [this](Qt::MouseButtons buttons, QPointF pos) {
        // Left must be the only button down; left and right together count as not held.
        const bool held = buttons == Qt::LeftButton;
        Q_EMIT moved(m_rule(twipsLeft(), m_grabX, pos.x(), held), held);
    });
    connect(this, &PictureElement::mouseUp, this, [this](Qt::MouseButton, QPointF) { Q_EMIT released(); });
}

} // namespace vireon
