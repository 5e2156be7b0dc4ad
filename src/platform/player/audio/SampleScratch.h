// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace vireon::audio {

// Room for the samples of one write, between the decode and the write: pages
// of its own, given back to the system after every write. The engine fills it
// for a millisecond once a second or two, so a buffer held between writes
// would keep a third of a megabyte resident for nothing.
class SampleScratch {
public:
    SampleScratch() = default;
    ~SampleScratch();
    SampleScratch(const SampleScratch &) = delete;
    SampleScratch &operator=(const SampleScratch &) = delete;

    // Room for at least samples floats (its contents undefined); nullptr
    // when the system has no memory for it.
    float *reserve(size_t samples);
    // The pages go back; the room stays reserved for the next write.
    void release();

private:
    void *m_data = nullptr;
    size_t m_bytes = 0;
};

} // namespace vireon::audio
