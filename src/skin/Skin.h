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
    // The same at its design size.
    QPixmap face(const QString &name) const;
    // A window's eight frame pieces skins(0..7) at their design sizes.
    std::array<QPixmap, 8> FramePieces(FrameKind kind) const;

    // The main window's faces by the holders they were always kept in.
    QPixmap ButtonFace(int index, Face face, QSize size) const; // I2/I3/I4(index)
    QPixmap ListButtonFace(bool hideSet, Face face, QSize size) const;
    QPixmap KnobFace(bool volume, Face face, QSize size) const; // P1 / P2 (1..3)
    QPixmap FillBar(bool volume) const;
    QPixmap MainBackground(QSize size) const;
    QPixmap AboutIcon(QSize size) const;
    QPixmap OrderSwitchFace(bool random, QSize size) const;

private:
    QImage fromFolder(const QString &name) const;
    QPixmap fromImage(const QImage &image, QSize size) const;

    QString m_folder;
    qreal m_dpr;
    mutable QHash<QString, QImage> m_images; // what the folder held, null when unusable
};

} // namespace vireon
