// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/BoundedRun.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace vireon {

// Runs the job on a worker thread that reports through a flag and condition variable owned jointly
// with the waiting caller.
bool RunWithin(std::function<void()> job, std::chrono::milliseconds limit) {
    // Shared: a thread left behind still signals into it.
    struct Done {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
    };
    auto done = std::make_shared<Done>();
    std::thread worker([done, job = std::move(job)] {
        job();
        const std::lock_guard lock(done->mutex);
        done->done = true;
        done->changed.notify_all();
    });
    std::unique_lock lock(done->mutex);
    // The flag is tested as well as the signal, so a job that ends before the wait begins is still
    // noticed.
    const bool finished = done->changed.wait_for(lock, limit, [&] { return done->done; });
    lock.unlock();
    // Destroying a std::thread that is neither joined nor detached would terminate the process.
    if (finished)
        worker.join();
    else
        worker.detach();
    return finished;
}

} // namespace vireon
