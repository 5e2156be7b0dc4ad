// SPDX-License-Identifier: GPL-3.0-or-later
// Ogg Vorbis and Opus: both libraries read through callbacks over our
// ByteSource and seek to the sample themselves.
#include "platform/player/audio/TagText.h"
#include "platform/player/audio/XiphDecoders.h"

#include <opusfile.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace vireon::audio {

namespace {

// Wraps vorbisfile and opusfile as decoders that give interleaved float frames. The open functions
// at the end build a decoder and run its start(), which opens the stream and fills in format,
// length and tags; only a decoder that started is handed out, so read() and seek() can rely on an
// open file. The libraries keep a bare pointer to the ByteSource, which comes back here as data,
// so each decoder owns its source for as long as the library's handle lives.
ByteSource &Source(void *data) { return *static_cast<ByteSource *>(data); }

// Follows fread: the result counts whole items, not bytes, so 10 bytes read as items of 4 give 2.
// A failed read gives 0, as the end does.
size_t VorbisRead(void *buffer, size_t size, size_t count, void *data) {
    const qint64 n = Source(data).read(static_cast<char *>(buffer), static_cast<qint64>(size * count));
    return n <= 0 || size == 0 ? 0 : static_cast<size_t>(n) / size;
}
// The library wants 0 or -1, not the new position. The -1 for a source that cannot seek makes
// vorbisfile treat it as a plain stream.
int VorbisSeek(void *data, ogg_int64_t offset, int whence) {
    ByteSource &source = Source(data);
    return source.seekable() && source.seek(offset, whence) >= 0 ? 0 : -1;
}
long VorbisTell(void *data) { return static_cast<long>(Source(data).position()); }

class VorbisDecoder final : public DecoderState {
public:
    explicit VorbisDecoder(std::unique_ptr<ByteSource> source) : m_source(std::move(source)) {}
    // The body runs before the members are destroyed, so m_source is still there while the library
    // lets go. m_open is also true when start() refused the format after a good open, and that
    // file is cleared here too.
    ~VorbisDecoder() override {
        if (m_open)
            ov_clear(&m_file);
    }

    bool start(QString *error) {
        // No close callback: m_source owns the ByteSource, and the library must not close it.
        const ov_callbacks callbacks{&VorbisRead, &VorbisSeek, nullptr, &VorbisTell};
        m_open = ov_open_callbacks(m_source.get(), &m_file, nullptr, 0, callbacks) == 0;
        const vorbis_info *info = m_open ? ov_info(&m_file, -1) : nullptr;
        if (!info || info->rate <= 0 || info->channels <= 0) {
            *error = QStringLiteral("not a media that can be played");
            return false;
        }
        m_format = {static_cast<int>(info->rate), info->channels};
        const ogg_int64_t total = ov_pcm_total(&m_file, -1);
        // The total is an error code, below zero, when the stream cannot seek; -1 stands for an
        // unknown length.
        m_length = total > 0 ? total : -1;
        if (const vorbis_comment *comments = ov_comment(&m_file, -1))
            for (int i = 0; i < comments->comments; ++i)
                ReadVorbisComment(QByteArrayView(comments->user_comments[i], comments->comment_lengths[i]),
                                  m_tags);
        return true;
    }

    // The library hands out small pieces, so this loops until out is full. Fewer frames than asked
    // mean the end, damage or a change of layout; 0 means nothing is left, and -1 an error before
    // the first frame.
    qint64 read(float *out, qint64 frames) override {
        qint64 done = 0;
        while (done < frames) {
            float **planes = nullptr;
            int section = 0;
            // The cap at 4096 also keeps the count within an int, however many frames are asked
            // for.
            const long n = ov_read_float(&m_file, &planes,
                                         static_cast<int>(std::min<qint64>(frames - done, 4096)), &section);
            if (n == OV_HOLE)
                continue; // a gap in the data: play on after it
            if (n < 0) {
                // Frames already decoded are handed over first; the error is reported only by a
                // call that meets it with nothing done.
                if (done > 0)
                    break;
                m_error = QStringLiteral("the Vorbis stream is damaged");
                return -1;
            }
            if (n == 0)
                break;
            const vorbis_info *info = ov_info(&m_file, section);
            if (!info || info->channels != m_format.channels)
                break; // a chained stream of another layout ends this media
            // From one plane per channel to interleaved: in stereo, with 100 frames done, frame 2
            // of channel 1 goes to (100 + 2) * 2 + 1 = 205.
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < m_format.channels; ++c)
                    out[(done + i) * m_format.channels + c] = planes[c][i];
            done += n;
        }
        return done;
    }

    bool seek(qint64 frame) override { return ov_pcm_seek(&m_file, frame) == 0; }

private:
    std::unique_ptr<ByteSource> m_source;
    OggVorbis_File m_file{};
    bool m_open = false;
};

// Unlike VorbisRead, a negative result is passed on, which opusfile takes as a read error.
int OpusRead(void *data, unsigned char *buffer, int size) {
    return static_cast<int>(Source(data).read(reinterpret_cast<char *>(buffer), size));
}
int OpusSeek(void *data, opus_int64 offset, int whence) {
    ByteSource &source = Source(data);
    return source.seekable() && source.seek(offset, whence) >= 0 ? 0 : -1;
}
opus_int64 OpusTell(void *data) { return Source(data).position(); }

class OpusDecoder final : public DecoderState {
public:
    explicit OpusDecoder(std::unique_ptr<ByteSource> source) : m_source(std::move(source)) {}
    ~OpusDecoder() override {
        if (m_file)
            op_free(m_file);
    }

    bool start(QString *error) {
        // Here a null seek callback is what tells the library that the source cannot seek.
        const OpusFileCallbacks callbacks{&OpusRead, m_source->seekable() ? &OpusSeek : nullptr, &OpusTell,
                                          nullptr};
        int rc = 0;
        m_file = op_open_callbacks(m_source.get(), &callbacks, nullptr, 0, &rc);
        if (!m_file) {
            *error = QStringLiteral("not a media that can be played");
            return false;
        }
        // Opus decodes at 48 kHz; stereo for every link keeps one stream.
        m_format = {48000, 2};
        const ogg_int64_t total = op_pcm_total(m_file, -1);
        m_length = total > 0 ? total : -1;
        if (const OpusTags *tags = op_tags(m_file, -1)) {
            for (int i = 0; i < tags->comments; ++i)
                ReadVorbisComment(QByteArrayView(tags->user_comments[i], tags->comment_lengths[i]), m_tags);
            // R128 gains are Q7.8 dB relative to the header's output gain;
            // ReplayGain's reference is 5 dB louder than R128's.
            int gain = 0;
            // A gain already found in the comments wins, and the R128 one only fills its place: a
            // value of 512 gives 512 / 256 + 5 = 7 dB.
            if (!m_tags.trackGain && opus_tags_get_track_gain(tags, &gain) == 0)
                m_tags.trackGain = gain / 256.0 + 5;
            if (!m_tags.albumGain && opus_tags_get_album_gain(tags, &gain) == 0)
                m_tags.albumGain = gain / 256.0 + 5;
        }
        return true;
    }

    qint64 read(float *out, qint64 frames) override {
        qint64 done = 0;
        while (done < frames) {
            // The size is given in floats but the result counts frames, hence the factor 2 for
            // stereo here and none where done grows.
            const int n = op_read_float_stereo(m_file, out + done * 2, static_cast<int>((frames - done) * 2));
            if (n == OP_HOLE)
                continue;
            if (n < 0) {
                if (done > 0)
                    break;
                m_error = QStringLiteral("the Opus stream is damaged");
                return -1;
            }
            if (n == 0)
                break;
            done += n;
        }
        return done;
    }

    bool seek(qint64 frame) override { return op_pcm_seek(m_file, frame) == 0; }

private:
    std::unique_ptr<ByteSource> m_source;
    OggOpusFile *m_file = nullptr;
};

} // namespace

// The source is taken over even on failure and goes with the decoder, so another attempt needs a
// new one.
std::unique_ptr<Decoder> OpenVorbisDecoder(std::unique_ptr<ByteSource> source, QString *error) {
    auto decoder = std::make_unique<VorbisDecoder>(std::move(source));
    if (!decoder->start(error))
        return nullptr;
    return decoder;
}

std::unique_ptr<Decoder> OpenOpusDecoder(std::unique_ptr<ByteSource> source, QString *error) {
    auto decoder = std::make_unique<OpusDecoder>(std::move(source));
    if (!decoder->start(error))
        return nullptr;
    return decoder;
}

} // namespace vireon::audio
