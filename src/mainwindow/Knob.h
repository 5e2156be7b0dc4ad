// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skin/SkinButton.h"

namespace vireon {

// A slider's knob. It keeps where the pointer grabbed it, so a drag step
// moves it by how far the pointer went, and tells its slider what a step
// would do; the slider decides whether it moves. Its faces are its own: the
// pressed one stays while it is dragged.
class Knob : public SkinButton {
    Q_OBJECT
public:
    // The drag rule of the knob's slider (its bounds and snap).
    using DragRule = double (*)(double left, int grabX, double x, bool leftHeld);
    Knob(DragRule rule, const Skin &skin, FaceNames faces, QWidget *parent);

Q_SIGNALS:
    void pressed(); // the left button went down on it
    // The pointer moved over it; left is where the rule puts the knob.
    void moved(double left, bool leftHeld);
    void released();

private:
    DragRule m_rule;
    int m_grabX = 0;
};

} // namespace vireon
