// SPDX-License-Identifier: GPL-3.0-or-later
// One Vireon per user and program home, and what a second start hands over.
#include "platform/session/HandOverMessage.h"
#include "platform/session/SingleInstance.h"

#include "SessionTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace vireon;

namespace {

// The uid passed to the helper's --as-uid, so that it acts as a second user. The two tests that
// use it skip unless the effective uid is 0.
constexpr int kNobody = 65534;

QString HelperPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vireon_session_helper");
}

// A helper run to its end; stdout, stderr and the exit code.
struct HelperRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The primary under test lives in this same process, so its event loop has to turn while the
// helper waits for an answer. A plain waitForFinished() would leave both sides waiting for each
// other.
HelperRun RunHelper(const QStringList &args, const QString &cwd = {}) {
    QProcess p;
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    p.start(HelperPath(), args);
    EXPECT_TRUE(WaitWithEvents(p)) << "helper did not end: " << args.join(u' ').toStdString();
    // exitCode() means nothing after a crash, so a crash becomes -1, which none of the expected
    // codes match. stdout is trimmed so that tests can compare whole words such as "secondary";
    // stderr stays as it came and is searched for parts.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError())};
}

// A helper that holds the name until the test ends or kills it.
std::unique_ptr<QProcess> StartHolder(const QStringList &args) {
    // The caller owns the holder. Destroying a QProcess kills a child that still runs, so the name
    // is given up at the end of the test even if an assertion leaves it early.
    auto p = std::make_unique<QProcess>();
    p->start(HelperPath(), args);
    // Output is gathered over all polls because "ready\n" may arrive split between two reads.
    QByteArray out;
    // The wait also stops when the helper has ended, so that a failed start shows at once and not
    // after the full time. That makes `ready` true in both cases, which is why the text is looked
    // for again below.
    const bool ready = SpinUntil([&] {
        out += p->readAllStandardOutput();
        return out.contains("ready\n") || p->state() == QProcess::NotRunning;
    });
    EXPECT_TRUE(ready && out.contains("ready\n")) << out.constData();
    return p;
}

// The request is the signal's first argument. QList::at() does not accept an index out of range,
// so callers first make sure that the spy has recorded enough signals.
OpenRequest RequestAt(const QSignalSpy &received, int index) {
    return received.at(index).at(0).value<OpenRequest>();
}

OpenItem Address(const QString &address) { return {OpenItem::Kind::Address, address}; }

// An ASSERT macro needs a function that returns void, and it leaves only that function. A file
// that cannot be made marks the test as failed, but the caller runs on.
void Touch(const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// The server name depends on the program home, so a fresh folder for each test keeps the tests
// apart from each other and from a player that is really running.
class SingleInstanceTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a usable folder.
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // Connections are served in order: once a start with this address has
    // been received, everything that came before it has been dealt with.
    void expectOnlyThisArrives(QSignalSpy &received, const QString &address) {
        // This works only if the spy has recorded nothing before: the total is compared with 1, so
        // an earlier request, wanted or not, makes it fail.
        const HelperRun last = RunHelper({QStringLiteral("start"), home.path(), address});
        EXPECT_EQ(last.exitCode, 0);
        // Waiting for "at least one" and then asserting exactly one reports a surplus at once.
        // Waiting for == 1 would run into the time limit if the count went from 0 to 2 between two
        // polls.
        ASSERT_TRUE(SpinUntil([&] { return received.count() >= 1; }));
        ASSERT_EQ(received.count(), 1);
        EXPECT_EQ(RequestAt(received, 0).items, QList<OpenItem>{Address(address)});
    }

    QTemporaryDir home;
};

// The second start runs in a folder of its own: its relative names mean
// files there, not in the folder the running program was started in.
TEST_F(SingleInstanceTest, SecondStartHandsOverAbsolutePathsFromItsOwnFolderAndEnds) {
    SingleInstance primary(home.path());
    ASSERT_TRUE(primary.tryBecomePrimary());
    ASSERT_EQ(primary.role(), SingleInstance::Role::Primary);
    QSignalSpy received(&primary, &SingleInstance::openRequested);

    QTemporaryDir startedIn;
    // The temporary folder may be reached through a link, while a process sees its working folder
    // with links resolved. The expected paths are built from the resolved form so that the texts
    // match.
    const QString in = QFileInfo(startedIn.path()).canonicalFilePath();
    for (const char *name : {"a.mp3", "b c.mp3", "歌.wma", "l.PLS"})
        Touch(in + u'/' + QString::fromUtf8(name));
    // The typed "./sub/deeper/../" has to lead to a real folder, and is expected back as "/sub",
    // without the dots and the slash at the end.
    ASSERT_TRUE(QDir(in).mkpath(QStringLiteral("sub/deeper")));
    // Eight texts go in and six items come out: "missing.mp3" and the empty text are dropped, the
    // others keep their order. "l.PLS" checks that the ending of a list file is recognised in
    // capitals too.
    const QStringList typed{QStringLiteral("a.mp3"),
                            QStringLiteral("./sub/deeper/../"),
                            QStringLiteral("missing.mp3"),
                            QStringLiteral("b c.mp3"),
                            QString(),
                            QStringLiteral("http://radio.example/live"),
                            QStringLiteral("歌.wma"),
                            QStringLiteral("l.PLS")};
    const HelperRun second =
        RunHelper(QStringList{QStringLiteral("start"), home.path()} << typed, startedIn.path());
    // The exit code tells of the dropped name only; the six good items are still handed over, as
    // the checks below show.
    EXPECT_EQ(second.exitCode, 1) << "a name that was left out is a failure";
    EXPECT_EQ(second.out, u"secondary");
    // The end of the helper is not taken as proof that the signal has already been emitted here,
    // so the loop turns until it has.
    ASSERT_TRUE(SpinUntil([&] { return received.count() == 1; }));
    const OpenRequest got = RequestAt(received, 0);
    const QList<OpenItem> expected{
        {OpenItem::Kind::File, in + QStringLiteral("/a.mp3")},
        {OpenItem::Kind::Folder, in + QStringLiteral("/sub")},
        {OpenItem::Kind::File, in + QStringLiteral("/b c.mp3")},
        Address(QStringLiteral("http://radio.example/live")),
        {OpenItem::Kind::File, in + QStringLiteral("/歌.wma")},
        {OpenItem::Kind::ListFile, in + QStringLiteral("/l.PLS")},
    };
    EXPECT_EQ(got.items, expected);
    EXPECT_FALSE(got.enqueue);

    // The first is untouched: still the primary, and a third start meets it
    // too, with --enqueue.
    EXPECT_EQ(primary.role(), SingleInstance::Role::Primary);
    // The spy is not cleared in between, so this request is the second one, at index 1. An address
    // needs no working folder, so none is given.
    const HelperRun third = RunHelper(
        {QStringLiteral("start"), home.path(), QStringLiteral("--enqueue"), QStringLiteral("mms://h/x")});
    EXPECT_EQ(third.exitCode, 0);
    ASSERT_TRUE(SpinUntil([&] { return received.count() == 2; }));
    EXPECT_EQ(RequestAt(received, 1).items, QList<OpenItem>{Address(QStringLiteral("mms://h/x"))});
    EXPECT_TRUE(RequestAt(received, 1).enqueue);
}

// A start that names nothing is someone looking for the player: the running
// one is asked to come to the front, before the start hears its answer. One
// that names files only opens them, even when none can be opened.
TEST_F(SingleInstanceTest, SecondStartWithoutArgumentsOpensNothingAndAsksForTheWindow) {
    SingleInstance primary(home.path());
    ASSERT_TRUE(primary.tryBecomePrimary());
    QSignalSpy received(&primary, &SingleInstance::openRequested);
    QSignalSpy raised(&primary, &SingleInstance::raiseRequested);

    // --enqueue alone names nothing and so still raises the window. "missing.mp3" names something,
    // although it cannot be opened: it fails with 1 and raises nothing.
    const struct {
        QStringList line;
        int exitCode;
        bool raises;
    } cases[] = {
        {{}, 0, true},
        {{QStringLiteral("--enqueue")}, 0, true},
        {{QStringLiteral("missing.mp3")}, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.join(u' ').toStdString());
        raised.clear();
        const HelperRun second = RunHelper(QStringList{QStringLiteral("start"), home.path()} << c.line);
        EXPECT_EQ(second.exitCode, c.exitCode);
        EXPECT_EQ(second.out, u"secondary");
        // No further wait is needed: the request to raise is made before the start gets its
        // answer, so the count is settled once the helper has ended.
        EXPECT_EQ(raised.count(), c.raises ? 1 : 0);
    }
    raised.clear();
    // `received` was never cleared, so this also proves that none of the three starts above opened
    // anything. The check after it shows that a start with an address does not raise the window.
    expectOnlyThisArrives(received, QStringLiteral("http://later.example/"));
    EXPECT_EQ(raised.count(), 0);
}

// Far more starts at once than connections are read at a time: the rest wait
// in the backlog, none is closed unread, and each start hears it was taken.
TEST_F(SingleInstanceTest, ManyStartsAtOnceAreAllTakenAndEachIsAnswered) {
    SingleInstance primary(home.path());
    ASSERT_TRUE(primary.tryBecomePrimary());
    QSignalSpy received(&primary, &SingleInstance::openRequested);

    constexpr int kStarts = 24;
    std::vector<std::unique_ptr<QProcess>> starts;
    // The processes run side by side and may arrive in any order, so addresses are compared as
    // sets.
    QSet<QString> sent;
    for (int i = 0; i < kStarts; ++i) {
        const QString address = QStringLiteral("http://many.example/%1").arg(i);
        sent << address;
        // A QProcess can be neither copied nor moved, so the vector holds pointers.
        starts.push_back(std::make_unique<QProcess>());
        starts.back()->start(HelperPath(), {QStringLiteral("start"), home.path(), address});
    }
    // Launching the helpers does not run the event loop, so the primary serves nobody until this
    // wait begins. The early starts pile up meanwhile, which is the crowd the test needs.
    ASSERT_TRUE(SpinUntil([&] {
        return std::all_of(starts.begin(), starts.end(),
                           [](const auto &p) { return p->state() == QProcess::NotRunning; });
    }));
    for (const auto &p : starts)
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    QSet<QString> got;
    // value(0) gives a default item for an empty list, so a request without items shows up as a
    // wrong set and does not stop the program.
    for (int i = 0; i < received.count(); ++i)
        got << RequestAt(received, i).items.value(0).location;
    // The set alone would hide a request delivered twice: 25 requests with one repeated address
    // still give 24 different ones.
    EXPECT_EQ(received.count(), kStarts);
    EXPECT_EQ(got, sent);
}

// A process of this user that holds the name but never answers: the start
// says so, naming it, and fails, with files or without. A holder running
// another program is no Vireon that may still be starting, and is said to be
// none; one running the same program is said to hang.
TEST_F(SingleInstanceTest, ANameHeldByAProcessThatNeverAnswersIsToldAndFails) {
    // This test's own process squats, reading what comes.
    QLocalServer other;
    // The option has to be set before listen(), and has to match the kind of name the guard uses;
    // otherwise both could hold the same text without meeting.
    other.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    // Connections are accepted and read but never answered, so a start can connect and write, and
    // then waits in vain.
    QObject::connect(&other, &QLocalServer::newConnection, [&other] {
        while (QLocalSocket *peer = other.nextPendingConnection())
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer] { peer->readAll(); });
    });
    // The order matters: the test process holds the name first, then gives it up to a helper. That
    // helper is the same executable as the start that meets it, hence "the same program". The
    // empty second line of the first case is a start without files.
    const struct {
        const char *holder;
        QStringList says;
        QList<QStringList> lines;
    } cases[] = {
        {"another program",
         {QStringLiteral("pid %1").arg(getpid()), QStringLiteral("running test_session"),
          QStringLiteral("may not be Vireon")},
         {{QStringLiteral("http://t1.example/")}, {}}},
        {"the same program", {QStringLiteral("may be hung")}, {{QStringLiteral("http://t1.example/")}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.holder);
        std::unique_ptr<QProcess> squatter;
        // Comparing the two char pointers directly would compare addresses, so one side is made a
        // std::string.
        if (c.holder == std::string("another program")) {
            // The temporary object only works out the name for this home. It never tries to become
            // primary, so it does not take the name itself.
            ASSERT_TRUE(other.listen(SingleInstance(home.path()).serverName()));
        } else {
            // An abstract name is free as soon as its listening socket is closed, so this has to
            // come before the helper tries to take it.
            other.close();
            squatter = StartHolder({QStringLiteral("squat"), home.path()});
        }
        QStringList says = c.says;
        // The helper's pid is known only once it runs, so it cannot stand in the table as the
        // test's own pid does.
        if (squatter)
            says << QStringLiteral("pid %1").arg(squatter->processId());
        for (const QStringList &line : c.lines) {
            const HelperRun start = RunHelper(QStringList{QStringLiteral("start"), home.path()} << line);
            // 4 differs from the 1 given for a name that was left out: there the running program
            // took the rest, here nobody took anything.
            EXPECT_EQ(start.exitCode, 4) << "nothing was taken: " << line.join(u' ').toStdString();
            for (const QString &part : says)
                EXPECT_TRUE(start.err.contains(part)) << part.toStdString() << "\n"
                                                      << start.err.toStdString();
        }
    }
}

TEST_F(SingleInstanceTest, KilledPrimaryLeavesNothingThatBlocks) {
    std::unique_ptr<QProcess> crashed = StartHolder({QStringLiteral("primary"), home.path()});
    crashed->kill(); // SIGKILL: no clean-up of any kind runs
    // Once the child has been reaped, the kernel has closed its sockets and the abstract name is
    // gone. Without this wait the next guard could still meet the dying process.
    ASSERT_TRUE(crashed->waitForFinished(30000));

    SingleInstance next(home.path());
    EXPECT_TRUE(next.tryBecomePrimary());
    EXPECT_EQ(next.role(), SingleInstance::Role::Primary);
}

TEST_F(SingleInstanceTest, EachProgramHomeHasItsOwnInstance) {
    QTemporaryDir otherHome;
    // All three live in one process, so who is primary is decided by the name and not by the
    // process. The uid in the name keeps two users apart even if they share a program home.
    SingleInstance a(home.path()), b(otherHome.path()), sameAsA(home.path());
    EXPECT_NE(a.serverName(), b.serverName());
    EXPECT_TRUE(a.serverName().contains(QString::number(getuid())));
    EXPECT_TRUE(a.tryBecomePrimary());
    EXPECT_TRUE(b.tryBecomePrimary());
    EXPECT_FALSE(sameAsA.tryBecomePrimary());
    EXPECT_EQ(sameAsA.role(), SingleInstance::Role::Secondary);
    EXPECT_FALSE(sameAsA.tryBecomePrimary()) << "the decision is made once";
}

TEST_F(SingleInstanceTest, AbortedOrOversizedPeersAreDroppedAndTheGuardGoesOn) {
    SingleInstance primary(home.path());
    ASSERT_TRUE(primary.tryBecomePrimary());
    QSignalSpy received(&primary, &SingleInstance::openRequested);

    // `huge` announces too much and `half` stops in the middle of a message, both on connections
    // that are open at the same time.
    QLocalSocket huge, half;
    for (QLocalSocket *s : {&huge, &half}) {
        s->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        s->connectToServer(primary.serverName());
        ASSERT_TRUE(s->waitForConnected(5000));
    }
    // A message starts with its payload length in four big-endian bytes. Only these are sent here,
    // so the primary has to refuse on the announced length, without waiting for a payload.
    QByteArray header(4, '\0');
    qToBigEndian<quint32>(0x7fffffff, header.data());
    huge.write(header);
    // Nine bytes are the whole length field and the first five bytes of the payload, so the
    // primary knows how much is still to come and keeps waiting.
    half.write(EncodeHandOver({QStringLiteral("/"), {QStringLiteral("never-finished")}}).left(9));
    ASSERT_TRUE(SpinUntil([&] { return huge.state() == QLocalSocket::UnconnectedState; }))
        << "a length past the cap ends the connection";
    // A peer stuck half-way holds up nobody else.
    expectOnlyThisArrives(received, QStringLiteral("http://ok.example/"));
    // The unfinished peer is neither served nor closed while another start gets its answer.
    EXPECT_EQ(half.state(), QLocalSocket::ConnectedState);
}

TEST_F(SingleInstanceTest, AHandedOverLineThatIsNotUnderstoodOpensNothing) {
    SingleInstance primary(home.path());
    ASSERT_TRUE(primary.tryBecomePrimary());
    QSignalSpy received(&primary, &SingleInstance::openRequested);
    WarningCapture warnings;
    // --help is a good option on a real command line but has no place in a handed-over one, so it
    // is refused just like the unknown --bogus.
    for (const char *odd : {"--bogus", "--help"}) {
        // send-raw writes its arguments as they are. An ordinary start reads its own line first
        // and hands over nothing when the usage is bad, so these lines would never reach the
        // primary that way.
        const HelperRun raw = RunHelper({QStringLiteral("send-raw"), primary.serverName(),
                                         QString::fromLatin1(odd), QStringLiteral("http://odd.example/")});
        EXPECT_EQ(raw.out, u"sent\nanswer:R") << "the sender hears it was refused";
    }
    expectOnlyThisArrives(received, QStringLiteral("http://fine.example/"));
    EXPECT_TRUE(warnings.text().contains(u"not understood")) << warnings.text().toStdString();
}

// Abstract names carry no permissions: any user may bind or reach ours.
// These need root to act as a second user.
TEST_F(SingleInstanceTest, NameHeldByAnotherUserNeitherBlocksNorReceives) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    std::unique_ptr<QProcess> squatter = StartHolder(
        {QStringLiteral("primary"), home.path(), QStringLiteral("--as-uid"), QString::number(kNobody)});

    SingleInstance mine(home.path());
    WarningCapture warnings;
    // true means "go on starting", not "the name is ours": the role is Unguarded, and later starts
    // find no primary of this user to hand over to.
    EXPECT_TRUE(mine.tryBecomePrimary()) << "someone else's name must not keep the player from starting";
    EXPECT_EQ(mine.role(), SingleInstance::Role::Unguarded);
    EXPECT_TRUE(warnings.text().contains(QString::number(kNobody))) << warnings.text().toStdString();
    EXPECT_FALSE(mine.handOver({QStringLiteral("secret.mp3")}));

    squatter->kill();
    squatter->waitForFinished(30000);
    // StartHolder() has already read everything up to "ready", so only later output is looked at.
    // A "got:" there would mean that the file name reached the other user.
    EXPECT_FALSE(squatter->readAllStandardOutput().contains("got:"));
}

TEST_F(SingleInstanceTest, PrimaryIgnoresOtherUsers) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    SingleInstance primary(home.path());
    ASSERT_TRUE(primary.tryBecomePrimary());
    QSignalSpy received(&primary, &SingleInstance::openRequested);

    const HelperRun stranger =
        RunHelper({QStringLiteral("send-raw"), primary.serverName(), QStringLiteral("--as-uid"),
                   QString::number(kNobody), QStringLiteral("http://stranger.example/")});
    // A sender of the same user would see a second line, such as "answer:R" for a refused message.
    // The stranger sees only that its own write went through.
    EXPECT_EQ(stranger.out, u"sent") << "another user gets no answer";
    expectOnlyThisArrives(received, QStringLiteral("http://me.example/"));
}

TEST(HandOverMessage, RoundTripsWholeAndInPieces) {
    // The empty argument in the middle has to survive as an argument of its own, and the Chinese
    // texts take several bytes per character, so small pieces cut through them.
    const HandOver sent{QStringLiteral("/home/用户"),
                        {QStringLiteral("a b"), QString(), QStringLiteral("歌.mp3")}};
    const QByteArray bytes = EncodeHandOver(sent);
    // Pieces of three bytes split the four-byte length: the first feed brings three bytes of it,
    // the second the last one and two bytes of payload.
    for (qsizetype piece : {bytes.size(), qsizetype(1), qsizetype(3)}) {
        HandOverDecoder decoder;
        HandOverDecoder::Status status = HandOverDecoder::Status::NeedMore;
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            // Checked before each feed, so the decoder may report Done only with the last piece
            // and not a byte earlier.
            ASSERT_EQ(status, HandOverDecoder::Status::NeedMore);
            status = decoder.feed(bytes.mid(at, piece));
        }
        ASSERT_EQ(status, HandOverDecoder::Status::Done) << piece;
        EXPECT_EQ(decoder.message().workingDirectory, sent.workingDirectory);
        EXPECT_EQ(decoder.message().arguments, sent.arguments);
    }
}

TEST(HandOverMessage, RejectsWhatNoSenderWrites) {
    // Writes any length in front of any payload, also pairs that EncodeHandOver() would never
    // produce.
    const auto withLength = [](quint32 length, const QByteArray &payload) {
        QByteArray header(4, '\0');
        qToBigEndian<quint32>(length, header.data());
        return header + payload;
    };
    const QByteArray good = EncodeHandOver({QStringLiteral("/"), {QStringLiteral("x")}});
    // "header only" is the counterpart to the bad cases: it is incomplete, not wrong. In "last
    // text not ended" the length 3 fits the three bytes, so only the missing zero byte at the end
    // can be the reason. That array gives its size because a zero byte inside would otherwise cut
    // it short.
    struct Case {
        const char *name;
        QByteArray bytes;
        HandOverDecoder::Status status;
    } const cases[] = {
        {"header only", good.left(4), HandOverDecoder::Status::NeedMore},
        {"past the cap", withLength(kMaxHandOverBytes + 1, {}), HandOverDecoder::Status::Invalid},
        {"empty payload", withLength(0, {}), HandOverDecoder::Status::Invalid},
        {"last text not ended", withLength(3, QByteArray("/\0x", 3)), HandOverDecoder::Status::Invalid},
        {"bytes after the message", good + "z", HandOverDecoder::Status::Invalid},
    };
    for (const Case &c : cases) {
        HandOverDecoder decoder;
        EXPECT_EQ(decoder.feed(c.bytes), c.status) << c.name;
    }
}

TEST(HandOverMessage, ACommandLinePastTheCapIsNotEncoded) {
    // 1000 arguments of 100 letters make at least 100,000 bytes. An empty result is a clear sign
    // of refusal, since even the smallest message holds its length field.
    const QStringList many(1000, QString(100, u'x'));
    EXPECT_TRUE(EncodeHandOver({QStringLiteral("/"), many}).isEmpty());
}

} // namespace
