// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtPlugin>

namespace vireon {

class MediaPlayer;

// What the user's settings ask of the player ([sound] in the settings file).
struct PlayerOptions {
    // "off", "track" or "album": the ReplayGain the tags carry, applied to
    // the samples. Anything else is off.
    QString replayGain = QStringLiteral("off");
    // A PulseAudio sink name; empty: the server's default sink.
    QString device;
};

// The entry point of a run-time player module (the engine's decoder and sound
// server libraries live in one, so the executable starts without loading
// them).
class PlayerModule {
public:
    virtual ~PlayerModule() = default;
    // A new player owned by parent, playing as options say. The kind of
    // output comes from the environment (VIREON_AO: pulse, null, pcm:FILE),
    // a hook for tests and benchmarks.
    virtual MediaPlayer *createPlayer(const PlayerOptions &options, QObject *parent) = 0;
};

} // namespace vireon

#define VireonPlayerModule_iid "org.vireon.PlayerModule/2.0"
Q_DECLARE_INTERFACE(vireon::PlayerModule, VireonPlayerModule_iid)
