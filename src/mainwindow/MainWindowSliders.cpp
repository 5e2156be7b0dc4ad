// The seek and volume knobs of the main window.
#include "core/Sliders.h"
#include "mainwindow/Knob.h"
#include "mainwindow/MainWindow.h"
#include "platform/MediaPlayer.h"
#include "playback/Transport.h"

#include <algorithm>

namespace vireon {

void MainWindow::wireSliders() {
    PlaybackMonitor &monitor = m_transport.monitor();
    connect(m_seekKnob, &Knob::pressed, this, [this, &monitor] {
        monitor.setSeekDragging(true);
        m_seekKnobFaces[0]->copyPictureFrom(face(m_seekKnobFaces[2]));
    });
    connect(m_seekKnob, &Knob::moved, this, [this](double left, bool) {
        m_seekKnobFaces[0]->copyPictureFrom(face(m_seekKnobFaces[3]));
        if (m_player.playState() != MediaPlayer::Playing)
            return;
        m_seekKnobFaces[0]->setTwipsLeft(left);
        m_seekFill->setTwipsWidth(seek::FillWidth(left));
    });
    connect(m_seekKnob, &Knob::released, this, [this, &monitor] {
        monitor.setSeekDragging(false);
        if (m_player.playState() != MediaPlayer::Playing)
            return;
        m_player.setCurrentPosition(seek::PositionFor(m_seekKnobFaces[0]->twipsLeft(), m_player.duration()));
        m_seekKnobFaces[0]->copyPictureFrom(*m_seekKnobFaces[1]);
    });

    // Any button pressed shows the pressed face; only the left one drags.
    connect(m_volumeKnob, &PictureElement::mouseDown, this,
            [this](Qt::MouseButton, Qt::MouseButtons, QPointF) { m_volumeKnobFaces[0]->copyPictureFrom(face(m_volumeKnobFaces[2])); });
    connect(m_volumeKnob, &Knob::moved, this, [this](double left, bool leftHeld) {
        m_volumeKnobFaces[0]->copyPictureFrom(face(m_volumeKnobFaces[3]));
        const double before = m_volumeKnobFaces[0]->twipsLeft();
        if (before < volume::kLeft || before > volume::kRight || !leftHeld)
            return;
        m_volumeKnobFaces[0]->setTwipsLeft(left);
        m_volumeFill->setTwipsWidth(volume::FillWidth(left));
        const int n = volume::VolumeFor(left);
        m_player.setVolume(n);
        m_volumeKnobFaces[0]->setToolTip(QStringLiteral("音量：%1%").arg(n));
        Q_EMIT playbackChanged();
    });
    connect(m_volumeKnob, &Knob::released, this, [this] { m_volumeKnobFaces[0]->copyPictureFrom(*m_volumeKnobFaces[1]); });
}

void MainWindow::setVolumePercent(int percent) {
    percent = std::clamp(percent, 0, 100);
    const double left = volume::kLeft + percent / 0.125;
    m_volumeKnobFaces[0]->setTwipsLeft(left);
    m_volumeFill->setTwipsWidth(volume::FillWidth(left));
    m_player.setVolume(percent);
    m_volumeKnobFaces[0]->setToolTip(QStringLiteral("音量：%1%").arg(percent));
    Q_EMIT playbackChanged();
}

} // namespace vireon
