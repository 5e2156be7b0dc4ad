// SPDX-License-Identifier: GPL-3.0-or-later
// The seek and volume knobs of the main window.
#include "core/Sliders.h"
#include "mainwindow/Knob.h"
#include "mainwindow/MainWindow.h"
#include "platform/MediaPlayer.h"
#include "playback/Transport.h"

#include <algorithm>

namespace vireon {

// Connects the knobs' signals to the player. The seek knob only moves on screen while dragged and
// seeks once on release, whereas the volume knob sets the level at every step. setVolumePercent
// goes the other way, from a level to the knob.
void MainWindow::wireSliders() {
    PlaybackMonitor &monitor = m_transport.monitor();
    connect(m_seekKnob, &Knob::pressed, this, [this, &monitor] { monitor.setSeekDragging(true); });
    // Playing or paused, the knob follows the drag and the release seeks.
    connect(m_seekKnob, &Knob::moved, this, [this](double left, bool) {
        if (canSeek())
            showSeekKnob(left);
    });
    connect(m_seekKnob, &Knob::released, this, [this, &monitor] {
        monitor.setSeekDragging(false);
        if (canSeek())
            m_transport.seek(seek::PositionFor(m_seekKnob->twipsLeft(), m_player.duration()));
    });

    connect(m_volumeKnob, &Knob::moved, this, [this](double left, bool leftHeld) {
        const double before = m_volumeKnob->twipsLeft();
        // Tests where the knob stands before the step, not where the rule puts it.
        if (before < volume::kLeft || before > volume::kRight || !leftHeld)
            return;
        m_volumeKnob->setTwipsLeft(left);
        m_volumeFill->setTwipsWidth(volume::FillWidth(left));
        const int n = volume::VolumeFor(left);
        m_player.setVolume(n);
        m_volumeKnob->setToolTip(tr("音量：%1%").arg(n));
        Q_EMIT playbackChanged();
    });
}

void MainWindow::setVolumePercent(int percent) {
    percent = std::clamp(percent, 0, 100);
    // One percent is 1 / 0.125 = 8 twips, so 50 puts the knob 400 twips right of volume::kLeft.
    // The player gets the percent itself, not a value read back from the knob.
    const double left = volume::kLeft + percent / 0.125;
    m_volumeKnob->setTwipsLeft(left);
    m_volumeFill->setTwipsWidth(volume::FillWidth(left));
    m_player.setVolume(percent);
    m_volumeKnob->setToolTip(tr("音量：%1%").arg(percent));
    Q_EMIT playbackChanged();
}

} // namespace vireon
