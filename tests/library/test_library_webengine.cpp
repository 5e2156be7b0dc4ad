// SPDX-License-Identifier: GPL-3.0-or-later
// The library window with real Qt WebEngine against the demo site (served
// in-process on 127.0.0.1), and our engine playing what a page hands over.
#include "DemoSite.h"
#include "EventLoopWait.h"
#include "WebEngineSupport.h"
#include "core/SharedState.h"
#include "library/LibraryWindow.h"
#include "platform/player/PlayerProxy.h"
#include "skin/Skin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QTest>

namespace vireon {
namespace {

using demo::HttpRequest;
using demo::HttpResponse;

// Runs a library window against an HTTP server living in the test's own process. Each test builds
// its window with window() and then drives it through scripts in the page, mouse clicks and
// pollPage(). What happened is read back from two lists: requests holds what the server was asked
// for, songs what the window handed over. Server, browser and window all need the event loop, so
// every wait has to go through WaitFor or RunLoopFor; a blocking wait would also stop the server
// that is to answer.
class LibraryOnWebEngine : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a missing browser module or an
    // empty demo site shows up as one clear message.
    void SetUp() override {
        ASSERT_TRUE(WebEngineModule()) << WebEngineLoader().errorString().toStdString();
        ASSERT_FALSE(site.songs().isEmpty());
        ASSERT_TRUE(server.listen(0));
        QObject::connect(&server, &demo::HttpServer::requested, &server,
                         [this](const HttpRequest &r) { requests << r.target; });
        // Built only after listen(0), because the system picks the free port at that moment.
        origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        main.setGeometry(40, 40, 300, 128);
        main.show();
    }
    // The window goes first, while the state, skin and main window it was given are still alive.
    // Tests may leave it open.
    void TearDown() override { net.reset(); }

    // The window on the library host given (default: the test's server).
    LibraryWindow &window(const QString &host = QString()) {
        net = std::make_unique<LibraryWindow>(
            state, host.isEmpty() ? origin.mid(7) : host, CodePage(), WebEngineLoader(),
            [this](const HandOverSong &s) {
                // Every song is recorded, but only one with playNow reaches the player. A song
                // that is merely added leaves the player's address alone, which the first test
                // checks.
                songs << s;
                if (s.playNow) {
                    // Made on the first song to play, so tests that play nothing never start a
                    // player.
                    if (!player)
                        player = std::make_unique<PlayerProxy>();
                    player->setURL(s.address);
                    player->play();
                }
            },
            skin, &main);
        return *net;
    }
    // browser() is null until the browser module is up, so it is checked first. A page that was
    // complete before a Navigate still satisfies this, so a test that navigates has to wait for
    // the new address before calling it.
    bool loaded() {
        return WaitFor([&] {
            return net->browser() && net->browser()->readyState() == WebBrowser::ReadyState::Complete;
        });
    }
    // Ticks the poll until n songs came (or a while has passed).
    bool pollUntil(int n) {
        // The page's answer to a poll comes back through the event loop, hence the 50 ms after
        // each one. The window's own timer may tick in between and bring a song more, hence >= and
        // not ==.
        return WaitFor([&] {
            net->pollPage();
            test::RunLoopFor(50);
            return songs.size() >= n;
        });
    }
    // Nothing but the main and the library window is on screen (no dialog,
    // no second browser window).
    void expectNoOtherWindow() {
        // The list also holds hidden top-level widgets; just the visible ones count.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible()) {
                EXPECT_TRUE(top == &main || top == net.get()) << top->metaObject()->className();
            }
        }
    }
    // A few ticks of the poll take nothing.
    void expectNothingTaken() {
        // Each poll gets 100 ms for its answer to arrive. Without that the list would be empty
        // simply because nothing had come back yet.
        for (int i = 0; i < 3; ++i) {
            net->pollPage();
            test::RunLoopFor(100);
        }
        EXPECT_TRUE(songs.isEmpty());
    }
    QString pageText() {
        return RunScript(*net->browser(), QStringLiteral("document.body.innerText")).toString();
    }

    // Answers the /test/ pages itself and leaves every other path to the demo site. It runs per
    // request, when origin is already set, so the song address carries the real port.
    HttpResponse testPage(const HttpRequest &r) {
        const QString song = origin + QStringLiteral("/vireon/songs/song2.mp3");
        // Once parsed, the elements read "One<>A<>address<>1" and "Two<>B<>address<>True". Neither
        // last field is exactly "true", so both songs are to be added without playing.
        if (r.path == "/test/two.html")
            return {200, "text/html; charset=utf-8",
                    QStringLiteral("<html><body><div id=a>One&lt;&gt;A&lt;&gt;%1&lt;&gt;1</div>"
                                   "<div id=b>Two&lt;&gt;B&lt;&gt;%1&lt;&gt;True</div></body></html>")
                        .arg(song)
                        .toUtf8()};
        // The song is written into the page only after the three dialogs, so it can be polled only
        // if none of them held the script up.
        if (r.path == "/test/alert.html")
            return {
                200, "text/html; charset=utf-8",
                QStringLiteral("<html><body><div id=h></div><script>alert('x'); confirm('y'); prompt('z');"
                               "document.getElementById('h').textContent = 'Alerted<>A<>%1';</script>"
                               "</body></html>")
                    .arg(song)
                    .toUtf8()};
        // The link fills the whole viewport, so a click in the middle is sure to hit it. The
        // script's window.open runs without any click behind it.
        if (r.path == "/test/blank.html")
            return {
                200, "text/html; charset=utf-8",
                "<html><body style=\"margin:0\"><a id=l target=\"_blank\" href=\"/vireon/result.asp?k=Tide\" "
                "style=\"display:block;height:100vh\">link</a><script>window.open('/test/two.html');</script>"
                "</body></html>"};
        if (r.path == "/test/slow.html") {
            // The hand-over is whole and ends in "true": nothing but the load state can keep the
            // poll from taking it.
            HttpResponse slow{
                200, "text/html; charset=utf-8",
                QStringLiteral("<html><body><div id=h>Slow&lt;&gt;A&lt;&gt;%1&lt;&gt;true</div>")
                    .arg(song)
                    .toUtf8()};
            slow.neverEnd = true; // the rest of the page never comes
            return slow;
        }
        return site.handle(r);
    }

    // Declared before the server, whose handler calls it: members are destroyed in reverse order,
    // so the server goes first.
    demo::DemoSite site{QStringLiteral(VIREON_DEMO_SONGS)};
    demo::HttpServer server{[this](const HttpRequest &r) { return testPage(r); }};
    QList<QByteArray> requests;
    QString origin;
    QWidget main;
    SharedState state;
    Skin skin;
    QList<HandOverSong> songs;
    std::unique_ptr<PlayerProxy> player;
    std::unique_ptr<LibraryWindow> net;
};

TEST_F(LibraryOnWebEngine, AHandedOverSongIsAddedAndStreamsFromTheSite) {
    LibraryWindow &w = window();
    w.show();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(w.browser()->url().toString(), origin + QStringLiteral("/vireon/search.html"));
    EXPECT_TRUE(pageText().contains(u"春天的歌"));

    // The page's "播放" button of the first song, then "添加" of the second.
    RunScript(*w.browser(), QStringLiteral("document.querySelectorAll('button.play')[0].click()"));
    ASSERT_TRUE(pollUntil(1));
    EXPECT_EQ(songs[0].title, u"春天的歌");
    EXPECT_EQ(songs[0].artist, u"林小雨");
    EXPECT_EQ(songs[0].address, origin + QStringLiteral("/vireon/songs/song1.mp3"));
    EXPECT_TRUE(songs[0].playNow);
    // Starting the stream takes a while, so the state is waited for and not read once.
    ASSERT_TRUE(WaitFor([&] { return player->playState() == MediaPlayer::Playing; }));
    // The player fetched the song over HTTP from the same server that served the page.
    EXPECT_TRUE(requests.contains("/vireon/songs/song1.mp3"));
    EXPECT_EQ(player->title(), u"春天的歌");

    // Index 2 is the third button on the page without the play class, and the one that adds the
    // second song.
    RunScript(*w.browser(), QStringLiteral("document.querySelectorAll('button:not(.play)')[2].click()"));
    ASSERT_TRUE(pollUntil(2));
    EXPECT_EQ(songs[1].title, u"夜空");
    EXPECT_FALSE(songs[1].playNow);
    // The first song stays in the player: the second one was only added.
    EXPECT_EQ(player->URL(), songs[0].address);
}

TEST_F(LibraryOnWebEngine, TwoHandOversAreTakenOnePollApartFirstInDocumentOrder) {
    LibraryWindow &w = window();
    w.show();
    ASSERT_TRUE(loaded());
    w.pollTimer().stop(); // the test ticks the poll itself: a slow load must not meet the window's own tick
    w.Navigate(QUrl(origin + QStringLiteral("/test/two.html")));
    // The start page is still complete right after Navigate, so loaded() alone could pass before
    // the new page has come.
    ASSERT_TRUE(WaitFor([&] { return w.browser()->url().path() == u"/test/two.html"; }));
    ASSERT_TRUE(loaded());
    w.pollPage();
    ASSERT_TRUE(WaitFor([&] { return songs.size() == 1; }));
    // Time for a second song to turn up, if one poll were to take both.
    test::RunLoopFor(200);
    EXPECT_EQ(songs.size(), 1);
    EXPECT_EQ(songs[0].title, u"One");
    EXPECT_FALSE(songs[0].playNow); // "1"
    w.pollPage();
    ASSERT_TRUE(WaitFor([&] { return songs.size() == 2; }));
    EXPECT_EQ(songs[1].title, u"Two");
    EXPECT_FALSE(songs[1].playNow); // "True"
}

TEST_F(LibraryOnWebEngine, APageStillLoadingIsNotPolled) {
    LibraryWindow &w = window();
    w.show();
    ASSERT_TRUE(loaded());
    w.Navigate(QUrl(origin + QStringLiteral("/test/slow.html")));
    ASSERT_TRUE(WaitFor([&] { return requests.contains("/test/slow.html"); }));
    // Let the browser parse what it was sent.
    ASSERT_TRUE(WaitFor([&] {
        return RunScript(*w.browser(), QStringLiteral("document.getElementById('h') ? 1 : 0")).toInt() == 1;
    }));
    // The response never ends, so the state stays Loading although the element is already in the
    // document.
    EXPECT_EQ(w.browser()->readyState(), WebBrowser::ReadyState::Loading);
    expectNothingTaken();
    // A take would have cleared the element, so text still standing shows the poll did not touch
    // it.
    EXPECT_TRUE(RunScript(*w.browser(), QStringLiteral("document.getElementById('h').textContent"))
                    .toString()
                    .startsWith(u"Slow<>"));
}

TEST_F(LibraryOnWebEngine, APageOfAnotherOriginIsNotPolled) {
    // The same server under another name is another site.
    LibraryWindow &w = window(QStringLiteral("localhost:%1").arg(server.port()));
    w.show();
    w.Navigate(QUrl(origin + QStringLiteral("/test/two.html")));
    // Navigate was called without waiting for the browser, so browser() may still be null here.
    ASSERT_TRUE(WaitFor([&] { return w.browser() && w.browser()->url().path() == u"/test/two.html"; }));
    ASSERT_TRUE(loaded());
    expectNothingTaken();
    // The hand-over is still in the page: neither taken nor cleared.
    EXPECT_TRUE(RunScript(*w.browser(), QStringLiteral("document.getElementById('a').textContent"))
                    .toString()
                    .startsWith(u"One<>"));
}

TEST_F(LibraryOnWebEngine, ScriptDialogsRaiseNothing) {
    LibraryWindow &w = window();
    w.show();
    ASSERT_TRUE(loaded());
    w.Navigate(QUrl(origin + QStringLiteral("/test/alert.html")));
    // The script ran past its alert, confirm and prompt without anyone
    // answering them.
    ASSERT_TRUE(pollUntil(1));
    EXPECT_EQ(songs[0].title, u"Alerted");
    expectNoOtherWindow();
}

TEST_F(LibraryOnWebEngine, ALinkForANewWindowOpensInTheLibraryWindow) {
    LibraryWindow &w = window();
    w.show();
    ASSERT_TRUE(loaded());
    w.Navigate(QUrl(origin + QStringLiteral("/test/blank.html")));
    ASSERT_TRUE(WaitFor([&] { return w.browser()->url().path() == u"/test/blank.html"; }));
    ASSERT_TRUE(loaded());
    // A script's window.open went nowhere; the person's click goes here.
    test::RunLoopFor(300);
    // The page's script asked for /test/two.html; a request for it would mean that a window had
    // been opened without a click.
    EXPECT_FALSE(requests.contains("/test/two.html"));
    // Input in Qt WebEngine goes to a child widget that is the view's focus proxy. A click sent to
    // the view itself would not reach the page.
    QWidget *surface = w.browser()->view()->focusProxy();
    ASSERT_TRUE(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
    ASSERT_TRUE(WaitFor([&] { return w.browser()->url().path() == u"/vireon/result.asp"; }));
    // The address changes before the page is finished, so the load and the text are waited for
    // together.
    EXPECT_TRUE(WaitFor([&] { return loaded() && pageText().contains(u"Blue River"); }));
    expectNoOtherWindow();
}

TEST_F(LibraryOnWebEngine, APageClosingItsWindowLeavesAnEmptyPage) {
    LibraryWindow &w = window();
    w.show();
    ASSERT_TRUE(loaded());
    // Set up before the script runs, so the signal cannot be missed.
    QSignalSpy closed(w.browser(), &WebBrowser::windowClosed);
    RunScript(*w.browser(), QStringLiteral("window.close()"));
    ASSERT_TRUE(WaitFor([&] { return !closed.isEmpty(); }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(w.browser()->url(), QUrl(QStringLiteral("about:blank")));
    // Only the page is gone; the library window itself stays open.
    EXPECT_TRUE(w.isVisible());
}

TEST_F(LibraryOnWebEngine, ACertificateErrorIsRefused) {
    // A library site on https with a certificate nobody vouches for.
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem")),
                  cert = dir.filePath(QStringLiteral("cert.pem"));
    // Makes a self-signed certificate with the openssl program, which has to be on the path.
    // -nodes leaves the key without a passphrase, so QSslKey can read it as it is. If the program
    // cannot be started the result is not 0 either, and the test stops here.
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                           QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                           key, QStringLiteral("-out"), cert, QStringLiteral("-subj"),
                           QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-days"), QStringLiteral("2")}),
        0);
    QFile keyFile(key), certFile(cert);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    QSslServer secure;
    secure.setSslConfiguration(tls);
    // Set once decrypted data from a client arrives, which takes a completed handshake.
    bool asked = false;
    QObject::connect(&secure, &QTcpServer::pendingConnectionAvailable, &secure, [&] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = secure.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [&asked, socket] {
                asked = true;
                // The reply holds a song with "true", so a connection that did go through would
                // show in the songs as well as in asked.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
                              "<div>S&lt;&gt;A&lt;&gt;https://127.0.0.1/s.mp3&lt;&gt;true</div>");
                socket->disconnectFromHost();
            });
    });
    ASSERT_TRUE(secure.listen(QHostAddress::LocalHost, 0));

    // The host setting names this very server, so the https page would count as the library's own.
    // Only the refused certificate stands between it and the poll.
    LibraryWindow &w = window(QStringLiteral("127.0.0.1:%1").arg(secure.serverPort()));
    w.show();
    ASSERT_TRUE(WaitFor([&] { return w.browser(); }));
    QSignalSpy finished(w.browser(), &WebBrowser::loadFinished);
    w.Navigate(QUrl(QStringLiteral("https://127.0.0.1:%1/vireon/search.html").arg(secure.serverPort())));
    // The window first opens its http start page on this TLS port, and that load may report its
    // end too. Asking for the https scheme keeps that earlier result from being taken for the one
    // under test.
    ASSERT_TRUE(WaitFor([&] {
        return !finished.isEmpty() && w.browser()->url().scheme() == u"https" &&
               w.browser()->readyState() == WebBrowser::ReadyState::Complete;
    }));
    EXPECT_FALSE(finished.last().at(0).toBool());
    expectNothingTaken();
    EXPECT_FALSE(asked); // no request ever went over the refused connection
}

TEST_F(LibraryOnWebEngine, SearchSendsTheCodePagesBytesAndShowsTheHiddenWindow) {
    // The window is built but not shown: search() has to do that.
    LibraryWindow &w = window();
    EXPECT_FALSE(w.isVisible());
    w.search(QStringLiteral("林小雨"));
    EXPECT_TRUE(w.isVisible());
    // 林小雨 in GB18030.
    const QByteArray target = "/vireon/result.asp?k=%C1%D6%D0%A1%D3%EA";
    ASSERT_TRUE(WaitFor([&] { return requests.contains(target); }));
    // The server sees the request before the browser switches its address, so the address gets a
    // wait of its own.
    ASSERT_TRUE(WaitFor([&] { return w.browser()->url().path() == u"/vireon/result.asp"; }));
    ASSERT_TRUE(loaded());
    const QString text = pageText();
    EXPECT_TRUE(text.contains(u"“林小雨”的搜索结果"));
    EXPECT_TRUE(text.contains(u"春天的歌"));
    EXPECT_TRUE(text.contains(u"海边"));
    // 夜空 is on the start page but not by this singer, so its absence shows a real result page.
    EXPECT_FALSE(text.contains(u"夜空"));

    // What a person sees: the window with the result page.
    test::RunLoopFor(500);
    // Saving an image does not create its directory.
    QDir().mkpath(QStringLiteral(VIREON_SCREENSHOTS));
    const QImage shot = w.grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(VIREON_SCREENSHOTS "/library-result.png")));
}

} // namespace
} // namespace vireon
