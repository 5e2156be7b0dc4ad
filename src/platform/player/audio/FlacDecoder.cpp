// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/TagText.h"
#include "platform/player/audio/XiphDecoders.h"

#include <FLAC/stream_decoder.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vireon::audio {

namespace {

// Decodes FLAC through libFLAC's stream decoder, which pulls bytes from a ByteSource and hands
// results back through static callbacks that get this object as their data pointer. start() has to
// succeed first: it registers the callbacks and runs the metadata, which fills m_format, m_length
// and m_tags. After that read() drains m_pending and, when it is empty, has libFLAC take one more
// step, in which written() refills it with interleaved floats. seek() drops m_pending and moves
// libFLAC.
class FlacDecoder final : public DecoderState {
public:
    explicit FlacDecoder(std::unique_ptr<ByteSource> source)
        : m_source(std::move(source)), m_decoder(FLAC__stream_decoder_new()) {}
    // Runs before the members go, so m_source is still alive while libFLAC shuts down. The pointer
    // is null when libFLAC could not allocate a decoder.
    ~FlacDecoder() override {
        if (m_decoder)
            FLAC__stream_decoder_delete(m_decoder);
    }

    bool start(QString *error) {
        if (!m_decoder)
            return fail(error, QStringLiteral("out of memory"));
        // Has to come before the init call. Without it libFLAC passes on STREAMINFO alone and
        // m_tags stays empty.
        FLAC__stream_decoder_set_metadata_respond(m_decoder, FLAC__METADATA_TYPE_VORBIS_COMMENT);
        // The order of the tests matters: m_format is filled by metadata() during the metadata
        // run, so valid() means something only after it.
        if (FLAC__stream_decoder_init_stream(m_decoder, &readBytes, &seekBytes, &tellBytes, &lengthBytes,
                                             &atEnd, &written, &metadata, &failed,
                                             this) != FLAC__STREAM_DECODER_INIT_STATUS_OK ||
            !FLAC__stream_decoder_process_until_end_of_metadata(m_decoder) || !m_format.valid())
            return fail(error, QStringLiteral("not a media that can be played"));
        return true;
    }

    // Returns the frames delivered, fewer than asked at the end of the stream, 0 once nothing is
    // left and -1 on an error with nothing delivered. Positions in m_pending count floats, while
    // frames and done count one sample for each channel.
    qint64 read(float *out, qint64 frames) override {
        qint64 done = 0;
        while (done < frames) {
            if (m_pendingAt < m_pending.size()) {
                // With 8192 stereo floats pending and m_pendingAt at 2048, 3072 frames are left; a
                // request for 1000 copies 2000 floats and moves m_pendingAt to 4048.
                const qint64 n =
                    std::min<qint64>(frames - done, (m_pending.size() - m_pendingAt) / m_format.channels);
                std::memcpy(out + done * m_format.channels, m_pending.data() + m_pendingAt,
                            sizeof(float) * static_cast<size_t>(n * m_format.channels));
                m_pendingAt += static_cast<size_t>(n * m_format.channels);
                done += n;
                continue;
            }
            if (FLAC__stream_decoder_get_state(m_decoder) == FLAC__STREAM_DECODER_END_OF_STREAM)
                break;
            m_pending.clear();
            m_pendingAt = 0;
            // One step may succeed without yielding samples, as when it meets the end, so the loop
            // goes round and checks both the buffer and the state again.
            if (!FLAC__stream_decoder_process_single(m_decoder) || m_broken) {
                // Frames already copied are handed out first rather than lost to the error.
                if (done > 0)
                    break;
                // A message left by failed() is more exact, so it is kept.
                if (m_error.isEmpty())
                    m_error = QStringLiteral("the FLAC stream is damaged");
                return -1;
            }
        }
        return done;
    }

    bool seek(qint64 frame) override {
        // Clearing must come before the seek: libFLAC delivers the frame holding the target to
        // written() during the seek call, cut to begin at the target. Clearing afterwards would
        // throw away the first samples.
        m_pending.clear();
        m_pendingAt = 0;
        if (m_length >= 0 && frame >= m_length)
            frame = m_length; // libFLAC refuses the end itself
        if (FLAC__stream_decoder_seek_absolute(m_decoder, static_cast<FLAC__uint64>(frame)))
            return true;
        // A failed seek leaves the decoder needing a flush before it reads on.
        FLAC__stream_decoder_flush(m_decoder);
        return false;
    }

private:
    bool fail(QString *error, const QString &why) {
        *error = why;
        return false;
    }
    // The data pointer is the this given to the init call in start(), so the object has to stay at
    // one address while the decoder lives.
    static FlacDecoder *self(void *data) { return static_cast<FlacDecoder *>(data); }

    static FLAC__StreamDecoderReadStatus readBytes(const FLAC__StreamDecoder *, FLAC__byte buffer[],
                                                   size_t *bytes, void *data) {
        const qint64 n =
            self(data)->m_source->read(reinterpret_cast<char *>(buffer), static_cast<qint64>(*bytes));
        // A negative count aborts decoding, 0 is the end of the stream, and anything else is the
        // number of bytes stored.
        if (n < 0) {
            *bytes = 0;
            return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
        }
        *bytes = static_cast<size_t>(n);
        return n == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM
                      : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
    }
    static FLAC__StreamDecoderSeekStatus seekBytes(const FLAC__StreamDecoder *, FLAC__uint64 offset,
                                                   void *data) {
        ByteSource &source = *self(data)->m_source;
        // Unsupported tells libFLAC that the source cannot seek at all; error means that this one
        // seek failed.
        if (!source.seekable())
            return FLAC__STREAM_DECODER_SEEK_STATUS_UNSUPPORTED;
        return source.seek(static_cast<qint64>(offset), SEEK_SET) < 0 ? FLAC__STREAM_DECODER_SEEK_STATUS_ERROR
                                                                      : FLAC__STREAM_DECODER_SEEK_STATUS_OK;
    }
    static FLAC__StreamDecoderTellStatus tellBytes(const FLAC__StreamDecoder *, FLAC__uint64 *offset,
                                                   void *data) {
        *offset = static_cast<FLAC__uint64>(self(data)->m_source->position());
        return FLAC__STREAM_DECODER_TELL_STATUS_OK;
    }
    static FLAC__StreamDecoderLengthStatus lengthBytes(const FLAC__StreamDecoder *, FLAC__uint64 *length,
                                                       void *data) {
        const qint64 size = self(data)->m_source->size();
        // A negative size means the length is not known.
        if (size < 0)
            return FLAC__STREAM_DECODER_LENGTH_STATUS_UNSUPPORTED;
        *length = static_cast<FLAC__uint64>(size);
        return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
    }
    static FLAC__bool atEnd(const FLAC__StreamDecoder *, void *data) {
        ByteSource &source = *self(data)->m_source;
        // With an unknown size this stays false, and the end shows up as a read of 0 bytes in
        // readBytes().
        return source.size() >= 0 && source.position() >= source.size();
    }
    // Turns libFLAC's separate channel arrays into one interleaved buffer, replacing what
    // m_pending held. Called from inside process_single and seek_absolute.
    static FLAC__StreamDecoderWriteStatus written(const FLAC__StreamDecoder *, const FLAC__Frame *frame,
                                                  const FLAC__int32 *const channels[], void *data) {
        FlacDecoder &d = *self(data);
        const unsigned count = frame->header.channels, bits = frame->header.bits_per_sample;
        // read() divides and copies by m_format.channels, so a frame with another count would
        // misplace samples or overrun the caller's buffer. The bit range keeps the shift below
        // valid.
        if (static_cast<int>(count) != d.m_format.channels || bits == 0 || bits > 32) {
            d.m_broken = true; // a frame of another layout than the stream's
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        }
        // Full scale maps to 1.0: at 16 bits the divisor is 32768, so -32768 becomes -1.0 and
        // 16384 becomes 0.5.
        const float scale = 1.0f / static_cast<float>(1ull << (bits - 1));
        const unsigned frames = frame->header.blocksize;
        d.m_pending.resize(static_cast<size_t>(frames) * count);
        for (unsigned i = 0; i < frames; ++i)
            for (unsigned c = 0; c < count; ++c)
                d.m_pending[static_cast<size_t>(i) * count + c] = static_cast<float>(channels[c][i]) * scale;
        d.m_pendingAt = 0;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }
    static void metadata(const FLAC__StreamDecoder *, const FLAC__StreamMetadata *block, void *data) {
        FlacDecoder &d = *self(data);
        if (block->type == FLAC__METADATA_TYPE_STREAMINFO) {
            const auto &info = block->data.stream_info;
            d.m_format = {static_cast<int>(info.sample_rate), static_cast<int>(info.channels),
                          info.bits_per_sample > 16};
            // STREAMINFO uses 0 for an unknown total, kept here as -1 so that seek() does not
            // clamp against it.
            d.m_length = info.total_samples > 0 ? static_cast<qint64>(info.total_samples) : -1;
        } else if (block->type == FLAC__METADATA_TYPE_VORBIS_COMMENT) {
            const auto &comments = block->data.vorbis_comment;
            // Entries carry their own length, so the view is built from it and not from a
            // terminator.
            for (FLAC__uint32 i = 0; i < comments.num_comments; ++i)
                ReadVorbisComment(QByteArrayView(reinterpret_cast<const char *>(comments.comments[i].entry),
                                                 comments.comments[i].length),
                                  d.m_tags);
        }
    }
    static void failed(const FLAC__StreamDecoder *, FLAC__StreamDecoderErrorStatus status, void *data) {
        // Lost sync or a bad frame: libFLAC skips it and goes on.
        self(data)->m_error = QString::fromUtf8(FLAC__StreamDecoderErrorStatusString[status]);
    }

    std::unique_ptr<ByteSource> m_source;
    // Owned, and released in the destructor.
    FLAC__StreamDecoder *m_decoder;
    std::vector<float> m_pending; // the last frame decoded, from m_pendingAt on
    size_t m_pendingAt = 0;
    // Set by written() and never cleared; read() tests it beside libFLAC's own result.
    bool m_broken = false;
};

} // namespace

// On failure the decoder is destroyed together with the source it took over, and start() has
// filled in the reason.
std::unique_ptr<Decoder> OpenFlacDecoder(std::unique_ptr<ByteSource> source, QString *error) {
    auto decoder = std::make_unique<FlacDecoder>(std::move(source));
    if (!decoder->start(error))
        return nullptr;
    return decoder;
}

} // namespace vireon::audio
