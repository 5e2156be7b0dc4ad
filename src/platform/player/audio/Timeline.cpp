// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/Timeline.h"

#include <algorithm>

namespace vireon::audio {

void Timeline::reset(quint64 entry, qint64 frame, int rate) {
    m_segments.clear();
    m_segments.push_back({m_written, entry, frame, rate});
}

void Timeline::append(quint64 entry, int rate) {
    // Nothing written since the last segment began: it never sounds.
    if (!m_segments.empty() && m_segments.back().at == m_written)
        m_segments.pop_back();
    m_segments.push_back({m_written, entry, 0, rate});
}

// A server that has not reported since a flush may still count frames that
// were dropped: never before the first segment.
qint64 Timeline::heardAt(qint64 pending) const {
    const qint64 at = m_written - std::clamp<qint64>(pending, 0, m_written);
    return m_segments.empty() ? at : std::max(at, m_segments.front().at);
}

Timeline::Heard Timeline::heard(qint64 pending) const {
    if (m_segments.empty())
        return {};
    const qint64 at = heardAt(pending);
    auto segment = m_segments.begin();
    for (auto it = m_segments.begin(); it != m_segments.end() && it->at <= at; ++it)
        segment = it;
    // The segment's own frames: past its last frame only when nothing
    // follows (the end of the last media).
    return {segment->entry, segment->frame + (at - segment->at), segment->rate};
}

std::optional<qint64> Timeline::framesToNext(qint64 pending) const {
    const qint64 at = heardAt(pending);
    for (const Segment &segment : m_segments)
        if (segment.at > at)
            return segment.at - at;
    return std::nullopt;
}

void Timeline::dropHeard(qint64 pending) {
    const qint64 at = heardAt(pending);
    while (m_segments.size() > 1 && m_segments[1].at <= at)
        m_segments.pop_front();
}

} // namespace vireon::audio
