// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "skin/ChromeFaces.h"
#include "skin/DefaultSkin.h"
#include "skin/FrameLayout.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSizeF>
#include <QString>

#include <array>

namespace vireon {

// One face of the skin: its name (also the file name, without ".png", that
// overrides it in a skin folder) and its design size in twips.
struct FaceSpec {
    QString name;
    QSizeF twips;
};

// The faces of one skinned control, by their face names ("frmMain.I2(2)").
// An empty name falls back to the normal face, so a control with one
// picture names only that.
struct FaceNames {
    QString normal, pressed, hover, disabled;
};

// The main window's faces: the button of index (3: the play button's pause
// faces), the playlist toggle (hideSet: shown while the list is visible),
// the seek or volume knob, the order switch (random or sequential).
FaceNames MainButtonFaces(int index);
FaceNames ListButtonFaces(bool hideSet);
FaceNames KnobFaces(bool volume);
FaceNames OrderSwitchFaces(bool random);

// Every face the windows show, e.g. "frmMain.I2(3)", "frmLrc.skins(0)".
const QList<FaceSpec> &SkinFaces();

// The name of a face: window, control and, for control arrays, the index.
QString FaceName(const char16_t *window, const char16_t *control, int index = -1);

// The skin the windows draw with: the default artwork, where a skin folder
// (the [skin] folder setting) may replace any face by a PNG of its name. A
// missing or unreadable file falls back to the default face. Faces are made
// for one device pixel ratio, so they are crisp on that screen.
class Skin {
public:
    // dpr 0: the highest ratio of the screens.
    explicit Skin(QString folder = QString(), qreal dpr = 0);

    qreal devicePixelRatio() const { return m_dpr; }
    const QString &folder() const { return m_folder; }

    // The face called name at size (logical pixels); a null pixmap for a
    // name the skin does not know.
    QPixmap face(const QString &name, QSize size) const;
    // The same for a device of ratio dpr (a control on a 2x screen).
    QPixmap face(const QString &name, QSize size, qreal dpr) const;
    // The same at its design size.
    QPixmap face(const QString &name) const;
    // A window's eight frame pieces skins(0..7) at their design sizes.
    std::array<QPixmap, 8> FramePieces(FrameKind kind) const;

    QPixmap FillBar(bool volume) const;
    QPixmap MainBackground(QSize size) const;
    QPixmap AboutIcon(QSize size) const;

private:
    QImage fromFolder(const QString &name) const;
    QPixmap fromImage(const QImage &image, QSize size, qreal dpr) const;

    QString m_folder;
    qreal m_dpr;
    mutable QHash<QString, QImage> m_images; // what the folder held, null when unusable
};

} // namespace vireon
