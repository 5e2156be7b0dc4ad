// SPDX-License-Identifier: GPL-3.0-or-later
// The contract suite against our own engine (VIREON_AO=null), loaded as the program loads
// it: the module beside the executable, through PlayerProxy.
#include "PlayerContract.h"
#include "platform/player/PlayerProxy.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

namespace vireon {
namespace {

// Generous: a loaded machine may be slow, and waiting costs nothing when
// the condition comes true early.
constexpr int Patience = 20000;

class AudioWorld : public PlayerWorld {
public:
    // ao: the audio output; by default the null output, keeping what it
    // plays for heard(), never the machine's speakers. options: what the
    // settings file would ask for.
    explicit AudioWorld(QByteArray ao = {}, const PlayerOptions &options = {}) {
        m_proxy.setOptions(options);
        if (ao.isEmpty()) {
            m_capture = m_folder.filePath(QStringLiteral("heard.f32"));
            ao = "pcm:" + QFile::encodeName(m_capture);
        }
        const QByteArray before = qgetenv("VIREON_AO");
        qputenv("VIREON_AO", ao);
        QSignalSpy ready(&m_proxy, &PlayerProxy::backendReady);
        m_proxy.load();
        ready.wait(Patience);
        qputenv("VIREON_AO", before);
    }
    bool loaded() const { return m_proxy.backend() != nullptr; }

    MediaPlayer &player() override { return m_proxy; }
    bool waitFor(const std::function<bool()> &cond) override { return QTest::qWaitFor(cond, Patience); }
    void pass(double seconds) override { QTest::qWait(static_cast<int>(seconds * 1000)); }
    std::optional<QByteArray> heard() override {
        QFile file(m_capture);
        if (m_capture.isEmpty() || !file.open(QIODevice::ReadOnly))
            return m_capture.isEmpty() ? std::nullopt : std::optional(QByteArray());
        return file.readAll();
    }

private:
    QTemporaryDir m_folder;
    QString m_capture;
    PlayerProxy m_proxy;
};

std::unique_ptr<PlayerWorld> makeAudioWorld() {
    auto world = std::make_unique<AudioWorld>();
    if (!world->loaded())
        return nullptr;
    return world;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engine, PlayerContract, ::testing::Values(World{"engine", &makeAudioWorld}),
                         [](const auto &info) { return std::string(info.param.name); });

// A row's address can come from a web page; a decoder library would also
// read pseudo-protocols (a generated tone here, devices or descriptors
// elsewhere) and "-" as standard input, and a FIFO or device would hang a
// read. Such rows fail as unplayable media do, with the reason, and are
// never queued.
TEST(AudioPlayer, PlaysOnlyRegularFilesAndNetworkAddresses) {
    AudioWorld world;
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
// after the 10 s deadline, so the monitor can retry and skip the row.
TEST(AudioPlayer, AnAddressThatNeverAnswersFailsToOpen) {
    AudioWorld world;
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
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.playState() == MediaPlayer::Ready; }, 40000));
    EXPECT_LT(clock.elapsed(), 15000) << "gave up after " << clock.elapsed() << " ms";
    EXPECT_FALSE(held.isEmpty());
    EXPECT_FALSE(player.audioOutputFailed());
}

// With no sound output at all, every media fails the same way: the player
// says so (once on stderr, every time by its signal and state) so the monitor
// can tell the user instead of marking row after row.
TEST(AudioPlayer, NoSoundOutputIsToldApartFromABadMedia) {
    AudioWorld world("vireon-no-such-output");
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

namespace vireon {
namespace {

// A loopback HTTP server for one media: honours Range, may cut the first
// connection short, and may send it as a live ICY stream with a title.
class MediaServer {
public:
    struct Options {
        qint64 dropAfter = -1; // the first connection ends after so many bytes
        QByteArray icyTitle;   // non-empty: a live stream with this StreamTitle
    };
    MediaServer(const QString &file, Options options) : m_options(std::move(options)) {
        QFile media(file);
        if (media.open(QIODevice::ReadOnly))
            m_bytes = media.readAll();
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/live.mp3").arg(m_server.serverPort()); }
    QList<QByteArray> requests;

private:
    void answer(QTcpSocket *socket) {
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        requests << request;
        const auto range = QRegularExpression(QStringLiteral(R"(Range: bytes=(\d+)-)"),
                                              QRegularExpression::CaseInsensitiveOption)
                               .match(QString::fromLatin1(request));
        const qint64 from = range.hasMatch() ? range.captured(1).toLongLong() : 0;
        QByteArray body = m_bytes.mid(from);
        QByteArray head;
        if (!m_options.icyTitle.isEmpty()) {
            constexpr int MetaInt = 4096;
            head =
                "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-metaint: " + QByteArray::number(MetaInt) +
                "\r\n\r\n";
            QByteArray meta = "StreamTitle='" + m_options.icyTitle + "';";
            meta.append((16 - meta.size() % 16) % 16, '\0');
            QByteArray stream;
            for (qsizetype at = 0; at < body.size(); at += MetaInt)
                stream += body.mid(at, MetaInt) + char(meta.size() / 16) + meta;
            body = stream;
        } else {
            head = (from > 0 ? "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " +
                                   QByteArray::number(from) + "-" + QByteArray::number(m_bytes.size() - 1) +
                                   "/" + QByteArray::number(m_bytes.size()) + "\r\n"
                             : QByteArray("HTTP/1.1 200 OK\r\n")) +
                   "Content-Type: audio/mpeg\r\nAccept-Ranges: bytes\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
        }
        socket->write(head);
        if (requests.size() == 1 && m_options.dropAfter >= 0) {
            socket->write(body.left(m_options.dropAfter));
            socket->flush();
            socket->abort(); // the network drops it
            return;
        }
        socket->write(body);
        socket->disconnectFromHost();
    }

    Options m_options;
    QByteArray m_bytes;
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// A connection that drops halfway through a song is taken up again where it
// broke: the song plays to its end rather than failing.
TEST(AudioPlayer, AStreamThatDropsIsTakenUpWhereItBroke) {
    AudioWorld world;
    ASSERT_TRUE(world.loaded());
    MediaServer server(media("track10s.mp3"), {40000, {}});
    MediaPlayer &player = world.player();
    QList<int> states;
    QObject::connect(&player, &MediaPlayer::playStateChanged, [&](int state) { states << state; });
    player.setURL(server.url());
    player.play();
    ASSERT_TRUE(world.waitFor(
        [&] { return states.contains(MediaPlayer::Stopped) || states.contains(MediaPlayer::Ready); }));
    EXPECT_EQ(states, (QList<int>{MediaPlayer::Transitioning, MediaPlayer::Playing, MediaPlayer::Stopped}))
        << player.lastError().toStdString();
    ASSERT_GE(server.requests.size(), 2);
    EXPECT_TRUE(server.requests[1].toLower().contains("range: bytes=40000-"))
        << server.requests[1].toStdString();
}

// A radio station's ICY StreamTitle reaches the player, which tells it.
TEST(AudioPlayer, AStationsStreamTitleIsPassedUp) {
    AudioWorld world;
    ASSERT_TRUE(world.loaded());
    MediaServer server(media("track10s.mp3"), {-1, "歌手 - 歌名"});
    PlayerProxy &proxy = static_cast<PlayerProxy &>(world.player());
    proxy.setURL(server.url());
    proxy.play();
    ASSERT_TRUE(world.waitFor([&] { return proxy.playState() == MediaPlayer::Playing; }));
    EXPECT_TRUE(world.waitFor([&] { return proxy.streamTitle() == u"歌手 - 歌名"; }))
        << proxy.streamTitle().toStdString();
    EXPECT_TRUE(server.requests.first().toLower().contains("icy-metadata: 1"));
    proxy.stop();
}

} // namespace
} // namespace vireon

namespace vireon {
namespace {

bool Mapped(const char *library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// libav (some 40 libraries) is loaded for the first media that needs it,
// never for what our own decoders read.
TEST(AudioPlayer, LoadsLibavOnlyForAMediaThatNeedsIt) {
    AudioWorld world;
    ASSERT_TRUE(world.loaded());
    MediaPlayer &player = world.player();
    for (const QString &url :
         {media("track1.mp3"), engineMedia(QStringLiteral("gapless1.flac")),
          engineMedia(QStringLiteral("gapless1.ogg")), engineMedia(QStringLiteral("gapless1.opus"))}) {
        player.setURL(url);
        player.play();
        ASSERT_TRUE(world.waitFor([&] { return player.playState() == MediaPlayer::Playing; }))
            << url.toStdString();
        EXPECT_FALSE(Mapped("libavcodec")) << url.toStdString();
    }
    player.setURL(media("ffmpeg.wma"));
    player.play();
    ASSERT_TRUE(world.waitFor([&] { return player.playState() == MediaPlayer::Playing; }));
    EXPECT_TRUE(Mapped("libavcodec"));
    EXPECT_EQ(player.title(), u"夜来香");
    EXPECT_EQ(player.artist(), u"李香兰");
    player.stop();
}

float Peak(const QByteArray &f32) {
    float peak = 0;
    const auto *samples = reinterpret_cast<const float *>(f32.constData());
    for (qsizetype i = 0; i < f32.size() / qsizetype(sizeof(float)); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// [sound] replaygain reaches the engine through the module's options: the
// tags of gain.flac ask for -6 dB (track) and -12 dB (album); an unknown
// mode plays as off.
TEST(AudioPlayer, TheReplayGainSettingScalesWhatIsHeard) {
    const auto peakPlayed = [](const char *mode) -> float {
        AudioWorld world({}, PlayerOptions{QString::fromLatin1(mode), {}});
        if (!world.loaded())
            return -1;
        MediaPlayer &player = world.player();
        player.setURL(engineMedia(QStringLiteral("gain.flac")));
        player.play();
        if (!world.waitFor([&] { return player.playState() == MediaPlayer::Stopped; }))
            return -1;
        const std::optional<QByteArray> heard = world.heard();
        return heard && heard->size() > 44100 ? Peak(*heard) : -1;
    };
    const float off = peakPlayed("off");
    ASSERT_GT(off, 0.001f);
    const struct {
        const char *mode;
        float factor;
    } cases[] = {{"track", 0.501f}, {"album", 0.251f}, {"loud", 1.0f}};
    for (const auto &c : cases)
        EXPECT_NEAR(peakPlayed(c.mode) / off, c.factor, 0.01) << c.mode;
}

} // namespace
} // namespace vireon
