// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/player/audio/AudioFormat.h"

#include <QString>

namespace vireon::audio {

// One media, decoded to interleaved float frames of format(). Used by one
// thread at a time, except abort().
class Decoder {
public:
    virtual ~Decoder() = default;
    virtual AudioFormat format() const = 0;
    // Frames from the first sample heard to the last (the encoder's delay
    // and padding left out); -1 while unknown (a live stream).
    virtual qint64 length() const = 0;
    virtual MediaTags tags() const = 0;
    // Up to frames frames into out; 0 at the end, -1 on an error (error()).
    virtual qint64 read(float *out, qint64 frames) = 0;
    // To this frame, exactly; false when the media cannot seek.
    virtual bool seek(qint64 frame) = 0;
    virtual QString error() const = 0;
    // The title a live stream announces now (ICY StreamTitle); "" when none.
    virtual QString streamTitle() const { return {}; }
    // From any thread: a blocking read or open gives up soon (a network
    // stream the player no longer wants).
    virtual void abort() {}
};

// What every decoder keeps of its media once it is open, and hands out.
class DecoderState : public Decoder {
public:
    AudioFormat format() const final { return m_format; }
    qint64 length() const final { return m_length; }
    MediaTags tags() const final { return m_tags; }
    QString error() const final { return m_error; }

protected:
    AudioFormat m_format;
    qint64 m_length = -1;
    MediaTags m_tags;
    QString m_error;
};

} // namespace vireon::audio
