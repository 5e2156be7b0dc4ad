// SPDX-License-Identifier: GPL-3.0-or-later
// A skinned button's face follows the pointer and its state, and a click is
// a release inside.
#include "skin/Skin.h"
#include "skin/SkinButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {

// The point is local to w and may lie outside it; mapToGlobal then gives the matching screen
// position. The handlers have run by the time this returns, so the face can be checked right
// after.
void Send(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF pos) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

// One button carries its state through the whole test: the table runs first as a single sequence,
// and the toggled and disabled checks start from where its last step left the pointer.
TEST(SkinButton, TheFaceFollowsThePointerTheToggleAndTheEnabledState) {
    const Skin skin(QString(), 1);
    QWidget window;
    SkinButton button(skin, &window);
    button.setGeometry(0, 0, 20, 20);
    // The order is normal, pressed, hover, disabled.
    button.setFaces({u"frmMain.I2(2)"_s, u"frmMain.I3(2)"_s, u"frmMain.I4(2)"_s, u"frmMain.I2(4)"_s});
    // The set for index 3 has no disabled face, which the last part of the test relies on.
    button.setToggledFaces(MainButtonFaces(3));
    QSignalSpy clicks(&button, &PictureElement::clicked);
    // The button is 20 wide, so x = 40 is off its right side.
    const QPointF in(5, 5), out(40, 5);

    const struct {
        const char *step;
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        QPointF at;
        const char16_t *face;
        int clicks;
    } steps[] = {
        {"hover", QEvent::MouseMove, Qt::NoButton, Qt::NoButton, in, u"frmMain.I4(2)", 0},
        {"right press", QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, in, u"frmMain.I4(2)", 0},
        {"right release", QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, in, u"frmMain.I4(2)", 0},
        {"press", QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, in, u"frmMain.I3(2)", 0},
        {"slide off", QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, out, u"frmMain.I2(2)", 0},
        {"back on", QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, in, u"frmMain.I3(2)", 0},
        {"release inside", QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, in, u"frmMain.I4(2)", 1},
        {"press again", QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, in, u"frmMain.I3(2)", 1},
        {"release outside", QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, out, u"frmMain.I2(2)",
         1},
    };
    // The rows cannot be reordered: each expected face depends on the rows before it, and the
    // click count is a running total. Sliding off with the button held shows the normal face, but
    // coming back shows the pressed one, so the press is remembered until the release.
    for (const auto &s : steps) {
        Send(&button, s.type, s.button, s.held, s.at);
        EXPECT_EQ(button.faceName(), QString::fromUtf16(s.face)) << s.step;
        EXPECT_EQ(clicks.size(), s.clicks) << s.step;
    }

    // The last release was outside, so the pointer counts as away and the toggled set shows its
    // normal face.
    button.setToggled(true);
    EXPECT_EQ(button.faceName(), u"frmMain.I2(3)"_s) << "the toggled set";
    Send(&button, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, in);
    EXPECT_EQ(button.faceName(), u"frmMain.I4(3)"_s);
    button.setToggled(false);
    // The disabled face wins although the last move was inside the button.
    button.setEnabled(false);
    EXPECT_EQ(button.faceName(), u"frmMain.I2(4)"_s) << "the disabled face";
    button.setToggled(true);
    EXPECT_EQ(button.faceName(), u"frmMain.I2(3)"_s) << "a set without a disabled face shows its normal one";
    // Sent straight to the widget, so this checks that the widget itself turns the events away.
    // The total stays at the single click from the table.
    Send(&button, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, in);
    Send(&button, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, in);
    EXPECT_EQ(clicks.size(), 1) << "a disabled button does not click";
}
