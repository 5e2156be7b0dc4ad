// The contract suite against libmpv (ao=null), loaded as the program loads
// it: the module beside the executable, through PlayerProxy.
#include "PlayerContract.h"
#include "platform/RuntimeModule.h"
#include "platform/player/PlayerProxy.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace vireon {
namespace {

// Generous: a loaded machine may be slow, and waiting costs nothing when
// the condition comes true early.
constexpr int Patience = 20000;

class MpvWorld : public PlayerWorld {
public:
    // ao: the audio output; empty: null, never the machine's speakers.
    explicit MpvWorld(const QByteArray &ao = "null") {
        const QByteArray before = qgetenv("VIREON_AO");
        qputenv("VIREON_AO", ao);
        QSignalSpy ready(&proxy_, &PlayerProxy::backendReady);
        proxy_.load();
        ready.wait(Patience);
        qputenv("VIREON_AO", before);
    }
    bool loaded() const { return proxy_.backend() != nullptr; }

    MediaPlayer &player() override { return proxy_; }
    bool waitFor(const std::function<bool()> &cond) override { return QTest::qWaitFor(cond, Patience); }
    void pass(double seconds) override { QTest::qWait(static_cast<int>(seconds * 1000)); }
    bool toTheSample() const override { return false; }

private:
    PlayerProxy proxy_{ModuleBesideProgram(QStringLiteral("libvireon_player_mpv.so"))};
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
// and "-" as standard input, and walk a whole folder tree. Such rows fail as
// unplayable media do, with the reason, and are never queued.
TEST(MpvPlayer, PlaysOnlyRegularFilesAndNetworkAddresses) {
    MpvWorld world;
    ASSERT_TRUE(world.loaded());
    MediaPlayer &player = world.player();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.mp3"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("album.mp3"));
    ASSERT_TRUE(QDir().mkdir(folder));

    const QString refused[] = {
        QStringLiteral("av://lavfi:sine=frequency=440:duration=5"),
        QStringLiteral("lavfi://sine"),
        QStringLiteral("memory://abc"),
        QStringLiteral("-"),
        QStringLiteral("/"),
        QStringLiteral("file:///"),
        folder,
        fifo,
        QStringLiteral("/dev/zero"),
        QStringLiteral("file://otherhost") + media("track1.mp3"),
    };
    for (const QString &url : refused) {
        SCOPED_TRACE(url.toStdString());
        QSignalSpy states(&player, &MediaPlayer::playStateChanged);
        player.setURL(url);
        player.play();
        ASSERT_TRUE(world.waitFor([&] { return player.playState() == MediaPlayer::Ready; }));
        world.pass(0.3);
        EXPECT_EQ(player.playState(), MediaPlayer::Ready);
        EXPECT_FALSE(player.lastError().isEmpty());
        for (const auto &args : states)
            EXPECT_NE(args.at(0).toInt(), MediaPlayer::Playing);
    }

    // The same paths as the next entry: not queued, so the end of the track
    // reads as a stop and the row is started (and fails) the ordinary way.
    player.setURL(media("track10s.mp3"));
    player.play();
    ASSERT_TRUE(world.waitFor([&] { return player.playState() == MediaPlayer::Playing; }));
    for (const QString &url : refused) {
        EXPECT_FALSE(player.queueNext(url)) << url.toStdString();
        EXPECT_EQ(player.queued(), QString());
    }
    // A file address of this machine plays.
    player.setURL(QStringLiteral("file://") + media("track1.mp3"));
    player.play();
    EXPECT_TRUE(world.waitFor([&] { return player.playState() == MediaPlayer::Playing; }));
}

// A server that takes the connection and never answers: the open gives up
// after mpv's network time-out, so the monitor can retry and skip the row.
TEST(MpvPlayer, AnAddressThatNeverAnswersFailsToOpen) {
    MpvWorld world;
    ASSERT_TRUE(world.loaded());
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held; // kept open, never written to
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection())
            held << socket;
    });
    MediaPlayer &player = world.player();
    player.setURL(QStringLiteral("http://127.0.0.1:%1/stream.mp3").arg(server.serverPort()));
    player.play();
    // Far below mpv's own 60 s; the ctest time-out is the real bound.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.playState() == MediaPlayer::Ready; }, 40000));
    EXPECT_FALSE(held.isEmpty());
    EXPECT_FALSE(player.audioOutputFailed());
}

// With no sound output at all, every media fails the same way: the player
// says so (once on stderr, every time by its signal and state) so the monitor
// can tell the user instead of marking row after row.
TEST(MpvPlayer, NoSoundOutputIsToldApartFromABadMedia) {
    MpvWorld world("vireon-no-such-output");
    ASSERT_TRUE(world.loaded());
    MediaPlayer &player = world.player();
    QSignalSpy noSound(&player, &MediaPlayer::audioOutputError);
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            if (text.contains(QLatin1String("sound output")))
                logged << text;
        });
    for (int round = 0; round < 2; ++round) {
        player.setURL(media(round == 0 ? "track1.mp3" : "track2.mp3"));
        player.play();
        ASSERT_TRUE(world.waitFor([&] { return player.playState() == MediaPlayer::Ready; }));
        EXPECT_TRUE(player.audioOutputFailed());
        EXPECT_TRUE(player.lastError().contains(QLatin1String("vireon-no-such-output")))
            << player.lastError().toStdString();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(noSound.count(), 2);
    EXPECT_EQ(logged.size(), 1) << logged.join(u'|').toStdString();
}

} // namespace vireon
