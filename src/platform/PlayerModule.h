#pragma once

#include <QtPlugin>

namespace vireon {

class MediaPlayer;

// The entry point of a run-time player module (the engine's decoder and sound
// server libraries live in one, so the executable starts without loading
// them).
class PlayerModule {
public:
    virtual ~PlayerModule() = default;
    // A new player owned by parent; options such as the audio output come from
    // the environment (VIREON_AO).
    virtual MediaPlayer *createPlayer(QObject *parent) = 0;
};

} // namespace vireon

#define VireonPlayerModule_iid "org.vireon.PlayerModule/1.0"
Q_DECLARE_INTERFACE(vireon::PlayerModule, VireonPlayerModule_iid)
