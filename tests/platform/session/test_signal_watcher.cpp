// SPDX-License-Identifier: GPL-3.0-or-later
// Termination signals reach the event loop as quitRequested.
#include "platform/session/UnixSignalWatcher.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <csignal>

using namespace vireon;

namespace {

// Ignores a signal for one test, as a parent process may have, and puts the
// old disposition back.
class IgnoredSignal {
public:
    explicit IgnoredSignal(int signo) : m_signo(signo) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        m_ok = sigaction(signo, &ignore, &m_before) == 0;
    }
    ~IgnoredSignal() { sigaction(m_signo, &m_before, nullptr); }
    bool ok() const { return m_ok; }

private:
    int m_signo;
    bool m_ok = false;
    struct sigaction m_before {};
};

auto HandlerOf(int signo) {
    struct sigaction now {};
    sigaction(signo, nullptr, &now);
    return now.sa_handler;
}

class SignalWatcherTest : public testing::TestWithParam<int> {};

TEST_P(SignalWatcherTest, RaisedSignalArrivesOnTheEventLoop) {
    UnixSignalWatcher watcher;
    ASSERT_TRUE(watcher.isActive());
    QSignalSpy quit(&watcher, &UnixSignalWatcher::quitRequested);
    ASSERT_EQ(raise(GetParam()), 0); // the process lives on: the handler took it
    ASSERT_TRUE(quit.wait(30000));
    ASSERT_EQ(quit.count(), 1);
    EXPECT_EQ(quit.at(0).at(0).toInt(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Each, SignalWatcherTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto &info) { return std::string(sigabbrev_np(info.param)); });

TEST(SignalWatcher, TwoSignalsGiveTwoRequestsInOrder) {
    UnixSignalWatcher watcher;
    QSignalSpy quit(&watcher, &UnixSignalWatcher::quitRequested);
    raise(SIGHUP);
    raise(SIGTERM);
    ASSERT_TRUE(quit.wait(30000));
    if (quit.count() < 2) {
        ASSERT_TRUE(quit.wait(30000));
    }
    EXPECT_EQ(quit.at(0).at(0).toInt(), SIGHUP);
    EXPECT_EQ(quit.at(1).at(0).toInt(), SIGTERM);
}

// nohup, or a shell's trap '' HUP, hands the program an ignored SIGHUP: the
// user asked for it to survive the end of the terminal.
TEST(SignalWatcher, ASignalIgnoredAtTheStartStaysIgnored) {
    IgnoredSignal hup(SIGHUP);
    ASSERT_TRUE(hup.ok());
    UnixSignalWatcher watcher;
    ASSERT_TRUE(watcher.isActive());
    QSignalSpy quit(&watcher, &UnixSignalWatcher::quitRequested);
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    raise(SIGHUP);  // ignored: no request
    raise(SIGTERM); // still watched; the pipe keeps the order of arrival
    ASSERT_TRUE(quit.wait(30000));
    ASSERT_EQ(quit.count(), 1);
    EXPECT_EQ(quit.at(0).at(0).toInt(), SIGTERM);
}

TEST(SignalWatcher, OneAtATimeAndTheOldHandlersComeBack) {
    {
        IgnoredSignal hup(SIGHUP);
        ASSERT_TRUE(hup.ok());
        {
            UnixSignalWatcher first;
            EXPECT_TRUE(first.isActive());
            UnixSignalWatcher second;
            EXPECT_FALSE(second.isActive());
        }
        EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    }
    UnixSignalWatcher again; // the slot is free once the first has gone
    EXPECT_TRUE(again.isActive());
}

} // namespace
