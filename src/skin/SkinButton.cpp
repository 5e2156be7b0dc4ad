// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinButton.h"

#include "skin/Skin.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

namespace vireon {

// Follows the pointer and the enabled state, picks a face name from them and paints that face
// centred. The mouse handlers go through setLook, which repaints only on a change; painting then
// asks faceName for the name and the skin for the pixmap. m_held is set by a left press and
// cleared by its release, and keeps enter and leave events from changing the look in between. The
// skin is held by reference and must outlive the button.
SkinButton::SkinButton(const Skin &skin, QWidget *parent) : PictureElement(parent), m_skin(skin) {}

// The painted faces can stay, as they are stored under their full names and not by look.
void SkinButton::setFaces(FaceNames faces) {
    m_faces = std::move(faces);
    update();
}

void SkinButton::setToggledFaces(FaceNames faces) {
    m_toggledFaces = std::move(faces);
    update();
}

void SkinButton::setToggled(bool toggled) {
    if (toggled == m_toggled)
        return;
    m_toggled = toggled;
    update();
}

void SkinButton::setFaceSize(QSize size) {
    m_faceSize = size;
    // Pixmaps are stored by name alone, so those made for the old face size would otherwise be
    // used again.
    m_painted.clear();
    update();
}

// m_look is left alone while the button is disabled, so enabling it brings the earlier look back.
SkinButton::Look SkinButton::look() const { return isEnabled() ? m_look : Look::Disabled; }

void SkinButton::showLook(Look look) { setLook(look); }

void SkinButton::setLook(Look look) {
    if (look == m_look)
        return;
    m_look = look;
    update();
}

QString SkinButton::faceName() const {
    // The toggled set counts only once it has a normal face. After that an empty name falls back
    // to the normal face of the same set, not to m_faces.
    const FaceNames &set = m_toggled && !m_toggledFaces.normal.isEmpty() ? m_toggledFaces : m_faces;
    QString name;
    switch (look()) {
    case Look::Normal:
        break;
    case Look::Pressed:
        name = set.pressed;
        break;
    case Look::Hover:
        name = set.hover;
        break;
    case Look::Disabled:
        name = set.disabled;
        break;
    }
    return name.isEmpty() ? set.normal : name;
}

QPixmap SkinButton::facePixmap(qreal dpr) const {
    // Moved to a screen of another ratio: paint the faces afresh for it.
    if (dpr != m_paintedDpr) {
        m_painted.clear();
        m_paintedDpr = dpr;
    }
    const QString name = faceName();
    if (name.isEmpty())
        return {};
    auto it = m_painted.find(name);
    if (it == m_painted.end())
        it = m_painted.insert(name, m_skin.face(name, m_faceSize.isValid() ? m_faceSize : size(), dpr));
    return *it;
}

void SkinButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The ratio of what is painted on (the window's backing store, or a grab
    // of another ratio), not of the widget: faces stay crisp on either.
    const QPaintDevice *target = p.paintEngine() ? p.paintEngine()->paintDevice() : p.device();
    const QPixmap face = facePixmap(target ? target->devicePixelRatioF() : devicePixelRatioF());
    if (face.isNull())
        return;
    const QSizeF faceSize = face.deviceIndependentSize();
    // A 30 pixel face in a 40 pixel control starts at 5; a face larger than the control gets a
    // negative offset and is clipped evenly.
    p.drawPixmap(QPointF((width() - faceSize.width()) / 2, (height() - faceSize.height()) / 2), face);
}

void SkinButton::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        m_held = true;
        setLook(Look::Pressed);
    }
    PictureElement::mousePressEvent(event);
}

void SkinButton::mouseMoveEvent(QMouseEvent *event) {
    const bool inside = rect().contains(event->position().toPoint());
    // Dragging out of a held button shows the normal face and dragging back in the pressed one;
    // hover needs the button to be up.
    if (m_held && event->buttons() & Qt::LeftButton)
        setLook(inside || m_pressedWhileHeld ? Look::Pressed : Look::Normal);
    else
        setLook(inside ? Look::Hover : Look::Normal);
    PictureElement::mouseMoveEvent(event);
}

void SkinButton::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        m_held = false;
        // leaveEvent changes nothing while the button is held, so the place of the release decides
        // the look.
        setLook(rect().contains(event->position().toPoint()) ? Look::Hover : Look::Normal);
    }
    PictureElement::mouseReleaseEvent(event);
}

void SkinButton::enterEvent(QEnterEvent *event) {
    if (!m_held)
        setLook(Look::Hover);
    PictureElement::enterEvent(event);
}

void SkinButton::leaveEvent(QEvent *event) {
    if (!m_held)
        setLook(Look::Normal);
    PictureElement::leaveEvent(event);
}

void SkinButton::changeEvent(QEvent *event) {
    // look() changes with the enabled state while m_look does not, so setLook would not ask for
    // this repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
    PictureElement::changeEvent(event);
}

} // namespace vireon
