// SPDX-License-Identifier: GPL-3.0-or-later
// Legacy (GBK) tags as the whole player shows and keeps them: rows, the status
// line, MPRIS and default.lst, with libmpv (ao=null) under Xvfb and a private
// D-Bus session. The GBK fixtures are written by tests/data/make-media.sh.
#include "WholePlayer.h"
#include "platform/MediaPlayer.h"

#include <QFile>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vireon;
using vireon::test::Media;
using vireon::test::WholePlayer;

namespace {

// Serves one file to every request on 127.0.0.1, whole, as a web server
// hands out a song.
class FileServer {
public:
    explicit FileServer(const QString &path) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            m_bytes = f.readAll();
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: " +
                                  QByteArray::number(m_bytes.size()) + "\r\nConnection: close\r\n\r\n");
                    socket->write(m_bytes);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString address(const QString &name) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(name);
    }

private:
    QTcpServer m_server;
    QByteArray m_bytes;
};

struct MediaTexts : WholePlayer {
    int refreshed = 0;

    // The player on an empty list, on the bus.
    void launchEmpty() {
        launch({});
        QObject::connect(&app->transport().monitor(), &PlaybackMonitor::rowRefreshed,
                         [this] { ++refreshed; });
        ASSERT_TRUE(waitFor([&] { return !app->mpris().serviceName().isEmpty(); }));
    }
    QString listFile() {
        app->listWindow().SavePlaylistFile(nullptr);
        QFile f(home.filePath(QStringLiteral("default.lst")));
        f.open(QIODevice::ReadOnly);
        return QStringDecoder("GB18030").decode(f.readAll());
    }
    // Plays row and waits until it plays, its row refreshed.
    void play(int row) {
        const int before = refreshed;
        ASSERT_TRUE(app->transport().startRow(row));
        ASSERT_TRUE(
            waitFor([&] { return refreshed > before && app->player().playState() == MediaPlayer::Playing; }));
        QTest::qWait(700); // a few ticks of the status line, and our own tags in
    }
};

} // namespace

// GBK tags that only the player read (a song from a web server) and files our
// readers once gave up on (12 KB of zeros after the tag; an MP3 named .wma)
// show "甜蜜蜜" by "邓丽君" everywhere, never "ÌðÃÛÃÛ".
TEST_F(MediaTexts, GbkTagsAreShownAndKeptDecodedWhoeverReadThem) {
    launchEmpty();
    FileServer server(Media("gbk_padded.mp3"));
    const QString address = server.address(QStringLiteral("%E6%AD%8C.mp3"));
    app->listWindow().AddMediaFile(address);
    app->listWindow().AddMediaFile(Media("gbk_padded.mp3"));
    app->listWindow().AddMediaFile(Media("gbk_renamed.wma"));
    ListControl &list = app->listControl();
    ASSERT_EQ(list.ItemCount(), 3);
    // Added: the address is titled by its decoded name, the files by their tags.
    EXPECT_EQ(list.CellText(0, Column::Title), QStringLiteral("歌"));
    for (int row : {1, 2}) {
        EXPECT_EQ(list.CellText(row, Column::Title), QStringLiteral("甜蜜蜜")) << row;
        EXPECT_EQ(list.CellText(row, Column::Artist), QStringLiteral("邓丽君")) << row;
        EXPECT_EQ(list.CellText(row, Column::Time), QStringLiteral("00:10")) << "the length before it plays";
    }
    app->transport().setPlayMode(PlayMode::SingleLoop);
    for (int row : {0, 1, 2}) {
        SCOPED_TRACE(row);
        play(row);
        EXPECT_EQ(list.CellText(row, Column::Title), QStringLiteral("甜蜜蜜"));
        EXPECT_EQ(list.CellText(row, Column::Artist), QStringLiteral("邓丽君"));
        EXPECT_TRUE(app->main().statusLabel()->text().startsWith(QStringLiteral("甜蜜蜜")))
            << app->main().statusLabel()->text().toStdString();
        EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("title")}), QStringLiteral("甜蜜蜜"));
        EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("artist")}),
                  QStringLiteral("邓丽君"));
    }
    const QString saved = listFile();
    EXPECT_EQ(saved.count(QStringLiteral("\"甜蜜蜜\",\"邓丽君\"")), 3) << saved.toStdString();
    EXPECT_FALSE(saved.contains(QChar(0xCC))) << "no Latin-1 reading was kept";
}
