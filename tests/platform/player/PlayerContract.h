// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MediaPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace vireon {

// What the contract suite needs of a player under test: the player, and a
// way to let playback go on (real time for the engine, steps for the fake).
class PlayerWorld {
public:
    virtual ~PlayerWorld() = default;
    virtual MediaPlayer &player() = 0;
    // Lets playback go on until cond holds; false if it never does.
    virtual bool waitFor(const std::function<bool()> &cond) = 0;
    // Lets about this much time pass.
    virtual void pass(double seconds) = 0;
    // Every sample heard so far, raw 32-bit float interleaved, where the
    // world can tell (a capturing output); nullopt where it cannot.
    virtual std::optional<QByteArray> heard() { return std::nullopt; }
};

struct World {
    const char *name;
    std::unique_ptr<PlayerWorld> (*make)();
};
// Names the parameter in test names and messages (the default would print
// the bytes of a pointer, which change from run to run).
inline void PrintTo(const World &world, std::ostream *out) { *out << world.name; }

// A generated media fixture (tests/data/make-media.sh).
QString media(const char *name);
// One of the engine's own fixtures (make-engine-media.sh).
QString engineMedia(const QString &name);

class PlayerContract : public ::testing::TestWithParam<World> {
protected:
    void SetUp() override;
    MediaPlayer &player() { return m_world->player(); }
    // Hands a fixture to the player and starts it, as PlayTrack does.
    void playMedia(const char *name);
    bool waitForState(int state);
    std::unique_ptr<PlayerWorld> m_world;
};

} // namespace vireon
