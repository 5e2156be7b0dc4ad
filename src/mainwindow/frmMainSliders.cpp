// The seek and volume knobs of the main window.
#include "mainwindow/frmMain.h"

#include "core/Sliders.h"
#include "platform/MediaPlayer.h"
#include "platform/picture/PictureElement.h"

#include <algorithm>
#include <cmath>

namespace vireon {

// Both knobs follow the same path: the press stores the grab point in KnobGrabX, which they share,
// and moves compute the new left edge from it. Seeking reaches the player only on release, while
// volume is set during each drag move.
void frmMain::wireSliders() {
    PictureElement *knob = m_P1[0];
    connect(knob, &PictureElement::mouseDown, this, [this](Qt::MouseButton b, Qt::MouseButtons, QPointF pos) {
        if (b != Qt::LeftButton)
            return;
        KnobGrabX = static_cast<int>(std::lround(pos.x()));
        m_monitor->SeekDragging = true;
        m_P1[0]->copyPictureFrom(*m_P1[2]);
    });
    connect(knob, &PictureElement::mouseMove, this, [this](Qt::MouseButtons buttons, QPointF pos) {
        m_P1[0]->copyPictureFrom(*m_P1[3]);
        if (m_player.playState() != MediaPlayer::Playing)
            return;
        // The comparison is exact, so holding left together with another button does not count as
        // a drag.
        const double left =
            seek::DragKnob(m_P1[0]->twipsLeft(), KnobGrabX, pos.x(), buttons == Qt::LeftButton);
        m_P1[0]->setTwipsLeft(left);
        // The fill is derived from the same left edge as the knob, which keeps the two in step.
        m_B1->setTwipsWidth(seek::FillWidth(left));
    });
    connect(knob, &PictureElement::mouseUp, this, [this](Qt::MouseButton, QPointF) {
        // Cleared before the play-state check, so the flag does not stay set when playback ended
        // during the drag.
        m_monitor->SeekDragging = false;
        if (m_player.playState() != MediaPlayer::Playing)
            return;
        // Uses the knob's stored position, not the release point, so it seeks to where the last
        // move left the knob.
        m_player.setCurrentPosition(seek::PositionFor(m_P1[0]->twipsLeft(), m_player.duration()));
        m_P1[0]->copyPictureFrom(*m_P1[1]);
    });

    PictureElement *vol = m_P2[0];
    connect(vol, &PictureElement::mouseDown, this, [this](Qt::MouseButton b, Qt::MouseButtons, QPointF pos) {
        m_P2[0]->copyPictureFrom(*m_P2[2]);
        if (b == Qt::LeftButton)
            KnobGrabX = static_cast<int>(std::lround(pos.x()));
    });
    connect(vol, &PictureElement::mouseMove, this, [this](Qt::MouseButtons buttons, QPointF pos) {
        m_P2[0]->copyPictureFrom(*m_P2[3]);
        const double before = m_P2[0]->twipsLeft();
        // Both ends are inclusive: a knob resting exactly on kLeft or kRight can still be dragged.
        if (before < volume::kLeft || before > volume::kRight || buttons != Qt::LeftButton)
            return;
        const double left = volume::DragKnob(before, KnobGrabX, pos.x(), true);
        m_P2[0]->setTwipsLeft(left);
        m_B2->setTwipsWidth(volume::FillWidth(left));
        const int n = volume::VolumeFor(left);
        m_player.setVolume(n);
        m_P2[0]->setToolTip(QStringLiteral("音量：%1%").arg(n));
        emit playbackChanged();
    });
    connect(vol, &PictureElement::mouseUp, this,
            [this](Qt::MouseButton, QPointF) { m_P2[0]->copyPictureFrom(*m_P2[1]); });
}

void frmMain::setVolumePercent(int percent) {
    // Clamped first, so the knob, the player and the tooltip all get the same bounded level: 130
    // becomes 100.
    percent = std::clamp(percent, 0, 100);
    // Dividing by 0.125 gives 8 twips per percent: 50 puts the knob 400 twips right of kLeft, 100
    // puts it 800.
    const double left = volume::kLeft + percent / 0.125;
    m_P2[0]->setTwipsLeft(left);
    m_B2->setTwipsWidth(volume::FillWidth(left));
    m_player.setVolume(percent);
    m_P2[0]->setToolTip(QStringLiteral("音量：%1%").arg(percent));
    emit playbackChanged();
}

} // namespace vireon
