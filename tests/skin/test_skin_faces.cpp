// SPDX-License-Identifier: GPL-3.0-or-later
// Every face of the default skin at its size and ratio, the face sets that
// must differ, the frame pieces that must meet, and the skin folder.
#include "core/Twips.h"
#include "skin/FrameLayout.h"
#include "skin/Skin.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {

// Brings both sides to one pixel format, so that a comparison depends on the pixels and not on how
// each picture was stored.
QImage ImageOf(const QPixmap &pm) { return pm.toImage().convertToFormat(QImage::Format_ARGB32); }

// A face's design size in whole pixels before the device ratio, rounded by the same TwipsRect that
// places the widgets.
QSize DesignPx(const FaceSpec &f) { return TwipsRect(0, 0, f.twips.width(), f.twips.height()).size(); }

} // namespace

TEST(SkinFaces, EveryFaceIsDrawnAtItsSizeForBothRatios) {
    // Without this an empty or shortened list of faces would let the loop pass while checking
    // little or nothing.
    ASSERT_GT(SkinFaces().size(), 100);
    for (qreal dpr : {1.0, 2.0}) {
        const Skin skin(QString(), dpr);
        for (const FaceSpec &f : SkinFaces()) {
            const QPixmap pm = skin.face(f.name);
            ASSERT_FALSE(pm.isNull()) << f.name.toStdString();
            // The logical size must be the same at both ratios, while the real pixel size below
            // must double at 2.0. Both are needed: a picture of the right pixel count with the
            // wrong ratio would be shown at the wrong size.
            EXPECT_EQ(pm.deviceIndependentSize().toSize(), DesignPx(f))
                << f.name.toStdString() << " at " << dpr;
            EXPECT_EQ(pm.size(), DesignPx(f) * dpr) << f.name.toStdString() << " at " << dpr;
            const QImage img = ImageOf(pm);
            bool drawn = false;
            // Stops at the first pixel that is not fully transparent, so one visible pixel is
            // enough.
            for (int y = 0; y < img.height() && !drawn; ++y)
                for (int x = 0; x < img.width() && !drawn; ++x)
                    drawn = qAlpha(img.pixel(x, y)) > 0;
            EXPECT_TRUE(drawn) << f.name.toStdString() << " is empty";
        }
    }
}

// Each row holds faces that a user has to tell apart: the states of one button, the same state of
// neighbouring buttons, or two windows' title corners.
TEST(SkinFaces, FacesOfOneButtonDifferFromEachOther) {
    const Skin skin(QString(), 1);
    const struct {
        QStringList names;
    } sets[] = {
        {{u"frmMain.I2(2)"_s, u"frmMain.I3(2)"_s, u"frmMain.I4(2)"_s, u"frmMain.I2(3)"_s}},
        {{u"frmMain.I2(0)"_s, u"frmMain.I3(0)"_s, u"frmMain.I4(0)"_s}},
        {{u"frmMain.P1(1)"_s, u"frmMain.P1(2)"_s, u"frmMain.P1(3)"_s}},
        {{u"frmMain.P2(1)"_s, u"frmMain.P2(2)"_s, u"frmMain.P2(3)"_s}},
        {{u"frmMain.listShow(0)"_s, u"frmMain.listShow(1)"_s, u"frmMain.listShow(2)"_s,
          u"frmMain.listHide(0)"_s}},
        {{u"frmMain.I5"_s, u"frmMain.I6"_s}},
        {{u"frmLrc.T2"_s, u"frmLrc.T3"_s, u"frmLrc.T4"_s}},
        {{u"frmList.tab2(0)"_s, u"frmList.tab3(0)"_s, u"frmList.tab4(0)"_s, u"frmList.tab3(1)"_s}},
        {{u"frmList.mnu2(0)"_s, u"frmList.mnu3(0)"_s, u"frmList.mnu2(1)"_s}},
        {{u"frmLrc.skins(0)"_s, u"frmNet.skins(0)"_s}}, // their captions
    };
    // Compares each pair once, so a row of four names makes six comparisons.
    for (const auto &set : sets)
        for (int i = 0; i < set.names.size(); ++i)
            for (int j = i + 1; j < set.names.size(); ++j)
                EXPECT_NE(ImageOf(skin.face(set.names[i])), ImageOf(skin.face(set.names[j])))
                    << set.names[i].toStdString() << " and " << set.names[j].toStdString();
}

// Stretched pieces must look the same at any length, and neighbours meet.
TEST(SkinFaces, FramePiecesStretchWithoutChangeAndMeetTheirNeighbours) {
    const struct {
        const char16_t *window;
        FrameKind kind;
    } windows[] = {
        {u"frmList", FrameKind::Playlist}, {u"frmLrc", FrameKind::Lyrics}, {u"frmNet", FrameKind::Library}};
    for (qreal dpr : {1.0, 2.0}) {
        const Skin skin(QString(), dpr);
        for (const auto &w : windows) {
            QImage piece[8];
            const std::array<QPixmap, 8> all = skin.FramePieces(w.kind);
            const std::string name = QString::fromUtf16(w.window).toStdString();
            // A piece can be had on its own by name or together with the other seven. Both ways
            // must give the same pixels.
            for (int i = 0; i < 8; ++i) {
                piece[i] = ImageOf(skin.face(FaceName(w.window, u"skins", i)));
                EXPECT_EQ(ImageOf(all[size_t(i)]), piece[i]) << name << " skins " << i << ", all at once";
            }
            // Comparing each column with column 0 proves them all alike, so the piece can be
            // stretched to any width without a visible seam. ASSERT stops at the first difference
            // and avoids a failure for each pixel.
            for (int i : {1, 6}) // stretched across: every column alike
                for (int x = 1; x < piece[i].width(); ++x)
                    for (int y = 0; y < piece[i].height(); ++y)
                        ASSERT_EQ(piece[i].pixel(x, y), piece[i].pixel(0, y)) << name << " skins " << i;
            for (int i : {3, 4}) // stretched down: every row alike
                for (int y = 1; y < piece[i].height(); ++y)
                    for (int x = 0; x < piece[i].width(); ++x)
                        ASSERT_EQ(piece[i].pixel(x, y), piece[i].pixel(x, 0)) << name << " skins " << i;
            // The top edge continues the corner's last column.
            const int rows = std::min(piece[0].height(), piece[1].height());
            // Corner and top edge can differ in height, as in the playlist window with 120 and 75
            // twips, so only the rows that both have are compared.
            for (int y = 0; y < rows; ++y)
                EXPECT_EQ(piece[1].pixel(0, y), piece[0].pixel(piece[0].width() - 1, y))
                    << name << " row " << y;
        }
    }
}

// The folder holds valid PNGs, a broken one and one with another extension. The valid ones must
// replace the drawn face of that name, and the others must leave it as it is.
TEST(SkinFolder, PngFacesOverrideByNameAndFallBackOtherwise) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 4 x 4 matches none of the faces, so a right size later on proves that the picture was
    // scaled. A plain colour survives scaling, which lets single pixels be checked exactly.
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath(u"frmLrc.T2.png"_s)));
    ASSERT_TRUE(red.save(dir.filePath(u"frmMain.I2(4).png"_s)));
    QFile broken(dir.filePath(u"frmMain.I3(4).png"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Starts like a PNG but cannot be decoded, so finding a file by its name is not enough to use
    // it.
    broken.write("\x89PNG not really");
    broken.close();
    ASSERT_TRUE(red.save(dir.filePath(u"frmMain.I4(4).jpg"_s))); // not a PNG name
    ASSERT_TRUE(red.save(dir.filePath(u"frmList.skins(2).png"_s)));

    for (qreal dpr : {1.0, 2.0}) {
        const Skin skinned(dir.path(), dpr), plain(QString(), dpr);
        const QPixmap t2 = skinned.face(u"frmLrc.T2"_s);
        // The close button's 165 twips are 11 pixels, times the device ratio.
        EXPECT_EQ(t2.size(), QSize(11, 11) * dpr) << "scaled to the face's size";
        EXPECT_EQ(t2.devicePixelRatio(), dpr);
        EXPECT_EQ(ImageOf(t2).pixel(5, 5), QColor(Qt::red).rgba());
        // Asks for a size of its own; the folder's picture must be used on this path too.
        EXPECT_EQ(ImageOf(skinned.face(u"frmMain.I2(4)"_s, QSize(21, 22))).pixel(3, 3),
                  QColor(Qt::red).rgba());
        // In turn: a file that cannot be decoded, a .jpg, and a name with no file. The folder does
        // have T2 for frmLrc, so the last one also shows that the window part of the name counts.
        for (const QString &name : {u"frmMain.I3(4)"_s, u"frmMain.I4(4)"_s, u"frmNet.T2"_s})
            EXPECT_EQ(ImageOf(skinned.face(name)), ImageOf(plain.face(name))) << name.toStdString();
        // A window's pieces asked for at once: the folder's where it has one.
        const std::array<QPixmap, 8> pieces = skinned.FramePieces(FrameKind::Playlist);
        // One set can mix both sources: piece 2 comes from the folder while piece 1 is still the
        // drawn one.
        EXPECT_EQ(ImageOf(pieces[2]).pixel(1, 1), QColor(Qt::red).rgba());
        EXPECT_EQ(pieces[2].size(), plain.face(u"frmList.skins(2)"_s).size());
        EXPECT_EQ(ImageOf(pieces[1]), ImageOf(plain.face(u"frmList.skins(1)"_s)));
    }
    // A folder that does not exist behaves like no folder at all: the drawn faces are used.
    const Skin missing(dir.filePath(u"no-such-folder"_s), 1);
    EXPECT_EQ(ImageOf(missing.face(u"frmLrc.T2"_s)), ImageOf(Skin(QString(), 1).face(u"frmLrc.T2"_s)));
    // The first name is well formed but unknown. The rest have an empty, unclosed, non-numeric or
    // negative index, a doubled dot, a trailing part or a space. Each must give a null picture and
    // not the face of a similar name.
    for (const QString &name :
         {u"frmMain.nothing"_s, u"frmMain.I2()"_s, u"frmMain.I2(3"_s, u"frmMain.I2(x)"_s, u"frmMain..I2(3)"_s,
          u"frmMain.I2(3).x"_s, u"frmMain.I2(-3)"_s, u"frmMain.I 2(3)"_s})
        EXPECT_TRUE(Skin(QString(), 1).face(name).isNull()) << name.toStdString();
}
