// Termination signals reach the event loop as quitRequested.
#include "platform/session/UnixSignalWatcher.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <csignal>

using namespace vireon;

namespace {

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
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    {
        UnixSignalWatcher watcher;
        ASSERT_TRUE(watcher.isActive());
        QSignalSpy quit(&watcher, &UnixSignalWatcher::quitRequested);
        struct sigaction now {};
        sigaction(SIGHUP, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
        raise(SIGHUP);  // ignored: no request
        raise(SIGTERM); // still watched; the pipe keeps the order of arrival
        ASSERT_TRUE(quit.wait(30000));
        ASSERT_EQ(quit.count(), 1);
        EXPECT_EQ(quit.at(0).at(0).toInt(), SIGTERM);
    }
    sigaction(SIGHUP, &before, nullptr);
}

TEST(SignalWatcher, OneAtATimeAndTheOldHandlersComeBack) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    {
        UnixSignalWatcher first;
        EXPECT_TRUE(first.isActive());
        UnixSignalWatcher second;
        EXPECT_FALSE(second.isActive());
    }
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    sigaction(SIGHUP, &before, nullptr);

    UnixSignalWatcher again; // the slot is free once the first has gone
    EXPECT_TRUE(again.isActive());
}

} // namespace
