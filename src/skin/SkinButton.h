// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/picture/PictureElement.h"
#include "skin/Skin.h"

#include <QHash>
#include <QPixmap>
#include <QString>

namespace vireon {

// A skinned button that owns its faces: it asks the skin for each face when
// it first shows it, at the ratio of the device it paints on (so it is crisp
// on a 2x screen), and picks the face from where the pointer is. The
// pressed face shows only while the left button is held inside; a click is
// a release inside (PictureElement::clicked). A toggled button (the play
// button while playing, the playlist button while the list shows) has a
// second set of faces.
class SkinButton : public PictureElement {
    Q_OBJECT
public:
    enum class Look { Normal, Pressed, Hover, Disabled };

    SkinButton(const Skin &skin, QWidget *parent);

    void setFaces(FaceNames faces);
    void setToggledFaces(FaceNames faces);
    void setToggled(bool toggled);
    bool isToggled() const { return m_toggled; }
    // The faces are drawn at this size (logical pixels) instead of the
    // control's own, centred in it.
    void setFaceSize(QSize size);

    Look look() const;
    // Shows look until the pointer says otherwise: the main window's
    // background puts every control back to normal, and a transport button
    // held down echoes on the play button.
    void showLook(Look look);
    // The name of the face shown now.
    QString faceName() const;
    // That face as painted on a device of ratio dpr.
    QPixmap facePixmap(qreal dpr) const;

protected:
    // A knob keeps its pressed face while dragged, wherever the pointer is.
    void setPressedWhileHeld(bool on) { m_pressedWhileHeld = on; }

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setLook(Look look);

    const Skin &m_skin;
    FaceNames m_faces, m_toggledFaces;
    bool m_toggled = false;
    bool m_pressedWhileHeld = false;
    bool m_held = false;
    Look m_look = Look::Normal;
    QSize m_faceSize;
    // Faces painted so far, for the ratio of the last paint.
    mutable QHash<QString, QPixmap> m_painted;
    mutable qreal m_paintedDpr = 0;
};

} // namespace vireon
