// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and mouse of the whole player that reach the transport: Space, the
// arrows and Ctrl+O in every window, a click on the seek bar, the wheel.
#include "core/Sliders.h"
#include "mainwindow/Knob.h"
#include "mainwindow/MainWindow.h"
#include "platform/MediaPlayer.h"
#include "playback/Transport.h"

#include <QShortcut>
#include <QWheelEvent>
#include <algorithm>

namespace vireon {

namespace {
constexpr double kSeekStepSeconds = 5;
constexpr int kWheelStepPercent = 5;
} // namespace

void MainWindow::wireKeys() {
    // In every window of the player; a text box that takes the key (the
    // search box, the lyric editor) keeps it, as Qt asks it first.
    auto everywhere = [this](const QKeySequence &keys, auto action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    everywhere(QKeySequence(Qt::Key_Space), [this] { clickButton(Button::PlayPause); });
    everywhere(QKeySequence(Qt::Key_Left), [this] { seekBy(-kSeekStepSeconds); });
    everywhere(QKeySequence(Qt::Key_Right), [this] { seekBy(kSeekStepSeconds); });
    everywhere(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { clickButton(Button::AddFile); });

    // A press on the seek bar puts the knob's middle there and seeks.
    connect(m_seekBar, &PictureElement::mouseDown, this,
            [this](Qt::MouseButton b, Qt::MouseButtons, QPointF pos) {
                if (b == Qt::LeftButton)
                    seekToKnob(m_seekBar->twipsLeft() + pos.x() - m_seekKnob->twipsWidth() / 2);
            });
    connect(m_seekBar, &PictureElement::mouseMove, this, [this](Qt::MouseButtons, QPointF) { resetFaces(); });
}

bool MainWindow::canSeek() const {
    const int state = m_player.playState();
    return (state == MediaPlayer::Playing || state == MediaPlayer::Paused) && m_player.duration() > 0;
}

void MainWindow::seekBy(double seconds) {
    if (!canSeek())
        return;
    const double length = m_player.duration();
    const double at = std::clamp(m_player.currentPosition() + seconds, 0.0, length);
    m_transport.seek(at);
    showSeekKnob(seek::KnobFor(at, length));
}

void MainWindow::seekToKnob(double left) {
    if (!canSeek())
        return;
    left = std::clamp(left, seek::kLeft, seek::kLeft + seek::kSpan);
    m_transport.seek(seek::PositionFor(left, m_player.duration()));
    showSeekKnob(left);
}

// Paused, the monitor does not tick: the knob goes where the seek went.
void MainWindow::showSeekKnob(double left) {
    m_seekKnob->setTwipsLeft(left);
    m_seekFill->setTwipsWidth(seek::FillWidth(left));
}

// The wheel over the main window turns the volume by steps of 5 %, up to
// 100 %; a level set higher by the knob is kept until the wheel turns down.
void MainWindow::wheelEvent(QWheelEvent *event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        event->ignore();
        return;
    }
    const int now = volume::VolumeFor(m_volumeKnob->twipsLeft());
    const int wanted = now + notches * kWheelStepPercent;
    if (notches > 0 && now >= 100)
        return;
    setVolumePercent(std::clamp(wanted, 0, 100));
    event->accept();
}

} // namespace vireon
