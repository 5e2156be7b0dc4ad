/*
 * Stands in for a player that plays nothing: setURL, play, pause and stop append to one shared
 * list, so a test can check their order as well as their presence. The other setters are ignored,
 * and the getters return fixed values except URL, which gives back the last address set.
 */
#pragma once

#include "platform/MediaPlayer.h"

#include <QStringList>

namespace vireon {

// Records the commands the playlist window gives the player, in order.
class RecordingPlayer : public MediaPlayer {
public:
    QStringList calls;

    QString URL() const override { return m_url; }
    void setURL(const QString &url) override {
        m_url = url;
        calls << QStringLiteral("setURL ") + url;
    }
    // Stays Stopped even after play, so code that waits for another state sees no change.
    int playState() const override { return Stopped; }
    int openState() const override { return 0; }
    void play() override { calls << QStringLiteral("play"); }
    void pause() override { calls << QStringLiteral("pause"); }
    void stop() override { calls << QStringLiteral("stop"); }
    double currentPosition() const override { return 0; }
    void setCurrentPosition(double) override {}
    QString currentPositionString() const override { return QStringLiteral("00:00"); }
    bool mute() const override { return false; }
    void setMute(bool) override {}
    int volume() const override { return 100; }
    void setVolume(int) override {}
    QString mediaName() const override { return {}; }
    double duration() const override { return 0; }
    QString durationString() const override { return QStringLiteral("00:00"); }
    QString getItemInfo(const QString &) const override { return {}; }
    int bufferingProgress() const override { return 0; }

private:
    QString m_url;
};

} // namespace vireon
