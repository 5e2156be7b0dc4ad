// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/SampleScratch.h"

#include <sys/mman.h>
#include <unistd.h>

namespace vireon::audio {

// Maps anonymous pages for the samples and keeps that one mapping until a larger request replaces
// it; release() drops the contents but not the address range, which the destructor unmaps.
SampleScratch::~SampleScratch() {
    if (m_data)
        munmap(m_data, m_bytes);
}

float *SampleScratch::reserve(size_t samples) {
    const size_t wanted = samples * sizeof(float);
    if (m_data && wanted <= m_bytes)
        return static_cast<float *>(m_data);
    if (m_data)
        munmap(m_data, m_bytes);
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Whole pages: with 4096-byte pages, 1025 floats (4100 bytes) take 8192, and requests up to
    // 2048 floats then reuse them.
    m_bytes = (wanted + page - 1) / page * page;
    m_data = mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_data == MAP_FAILED) {
        m_data = nullptr;
        m_bytes = 0;
    }
    return static_cast<float *>(m_data);
}

void SampleScratch::release() {
    // Read again, the pages are zero: nothing is kept between writes anyway.
    if (m_data)
        madvise(m_data, m_bytes, MADV_DONTNEED);
}

} // namespace vireon::audio
