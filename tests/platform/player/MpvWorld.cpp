// The contract suite against libmpv (ao=null), loaded as the program loads
// it: the module beside the executable, through PlayerProxy.
#include "PlayerContract.h"
#include "platform/player/PlayerProxy.h"

#include <QSignalSpy>
#include <QTest>

namespace vireon {
namespace {

// Generous: a loaded machine may be slow, and waiting costs nothing when
// the condition comes true early.
constexpr int Patience = 20000;

class MpvWorld : public PlayerWorld {
public:
    MpvWorld() {
        // Never the machine's speakers. (ctest sets it too; a binary run by
        // hand may not.)
        if (!qEnvironmentVariableIsSet("VIREON_AO"))
            qputenv("VIREON_AO", "null");
        QSignalSpy ready(&proxy_, &PlayerProxy::backendReady);
        proxy_.start();
        ready.wait(Patience);
    }
    bool loaded() const { return proxy_.backend() != nullptr; }

    MediaPlayer &player() override { return proxy_; }
    bool waitFor(const std::function<bool()> &cond) override { return QTest::qWaitFor(cond, Patience); }
    void pass(double seconds) override { QTest::qWait(static_cast<int>(seconds * 1000)); }

private:
    PlayerProxy proxy_;
};

std::unique_ptr<PlayerWorld> makeMpvWorld() {
    auto world = std::make_unique<MpvWorld>();
    if (!world->loaded())
        return nullptr;
    return world;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Mpv, PlayerContract, ::testing::Values(World{"mpv", &makeMpvWorld}),
                         [](const auto &info) { return std::string(info.param.name); });

// A row's address can come from a web page; mpv would also read its own
// pseudo-protocols (a generated tone here, devices or descriptors elsewhere)
// and "-" as standard input. Such rows fail as unplayable media do.
TEST(MpvPlayer, PlaysOnlyFilesAndNetworkAddresses) {
    MpvWorld world;
    ASSERT_TRUE(world.loaded());
    MediaPlayer &player = world.player();
    for (const char *url :
         {"av://lavfi:sine=frequency=440:duration=5", "lavfi://sine", "memory://abc", "-"}) {
        SCOPED_TRACE(url);
        QSignalSpy states(&player, &MediaPlayer::playStateChanged);
        player.setURL(QString::fromUtf8(url));
        player.play();
        ASSERT_TRUE(world.waitFor([&] { return player.playState() == MediaPlayer::Ready; }));
        world.pass(0.3);
        EXPECT_EQ(player.playState(), MediaPlayer::Ready);
        for (const auto &args : states)
            EXPECT_NE(args.at(0).toInt(), MediaPlayer::Playing);
    }
}

} // namespace vireon
