// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting in a real event loop, as the player's own runs. QTest's waits
// process events between sleeps of their own, which starves Chromium's
// message pump: a first page took ~3 s that way instead of ~0.2 s.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace vireon::test {

// Runs the event loop until done() holds or timeoutMs passed; done()'s last answer.
inline bool WaitInLoop(const std::function<bool()> &done, int timeoutMs) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    check.start(2);
    loop.exec();
    return done();
}

// Runs the event loop for ms milliseconds.
inline void RunLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace vireon::test
