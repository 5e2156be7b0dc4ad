// SPDX-License-Identifier: GPL-3.0-or-later
// Everything our own decoders do not read (WMA/ASF, M4A/AAC, WavPack, APE,
// Matroska, WAV, and network streams that are not plain MP3), through
// Debian's libavformat, libavcodec and libswresample. This file is a module
// of its own, loaded only when an item needs it (AvLoader.cpp).
#include "platform/player/audio/ByteSource.h"
#include "platform/player/audio/Decoder.h"
#include "platform/player/audio/IcyTitle.h"
#include "platform/player/audio/TagText.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

namespace vireon::audio {

namespace {

using Clock = std::chrono::steady_clock;
// A network address that does not answer, or a stream that stalls, gives up
// after this; the playback monitor retries and skips the row.
constexpr std::chrono::seconds NetworkDeadline{10};
constexpr int IoBufferBytes = 64 * 1024;

// A lossless codec with more than 16 bits a sample: 24-bit WAV, ALAC,
// WavPack or APE, or float PCM (whose depth libav does not name).
bool HoldsMoreThan16Bits(const AVCodecContext &codec) {
    const AVCodecDescriptor *descriptor = avcodec_descriptor_get(codec.codec_id);
    if (!descriptor || !(descriptor->props & AV_CODEC_PROP_LOSSLESS))
        return false;
    if (codec.bits_per_raw_sample > 0)
        return codec.bits_per_raw_sample > 16;
    return av_get_bytes_per_sample(codec.sample_fmt) > 2;
}

QString AvError(int rc) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(rc, text, sizeof text);
    return QString::fromUtf8(text);
}

int ReadIo(void *data, uint8_t *buffer, int size) {
    const qint64 n = static_cast<ByteSource *>(data)->read(reinterpret_cast<char *>(buffer), size);
    if (n < 0)
        return AVERROR(EIO);
    return n == 0 ? AVERROR_EOF : static_cast<int>(n);
}

int64_t SeekIo(void *data, int64_t offset, int whence) {
    auto *source = static_cast<ByteSource *>(data);
    if (whence & AVSEEK_SIZE)
        return source->size();
    return source->seek(offset, whence & ~AVSEEK_FORCE);
}

// A media's bytes may name other files (HLS, concat, image sequences): none
// of them is opened for a local file or for bytes in memory.
int RefuseNested(AVFormatContext *, AVIOContext **, const char *, int, AVDictionary **) {
    return AVERROR(EPERM);
}

class AvDecoder final : public Decoder {
public:
    AvDecoder(std::unique_ptr<ByteSource> source, const std::atomic_bool *cancel)
        : m_source(std::move(source)), m_cancel(cancel) {}
    ~AvDecoder() override {
        swr_free(&m_swr);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_context);
        if (m_io) {
            av_freep(&m_io->buffer);
            avio_context_free(&m_io);
        }
    }

    bool start(const QByteArray &url, QString *error) {
        m_context = avformat_alloc_context();
        if (!m_context)
            return fail(error, QStringLiteral("out of memory"));
        m_context->interrupt_callback = {&interrupted, this};
        AVDictionary *options = nullptr;
        if (m_source) {
            auto *buffer = static_cast<unsigned char *>(av_malloc(IoBufferBytes));
            m_io = avio_alloc_context(buffer, IoBufferBytes, 0, m_source.get(), &ReadIo, nullptr,
                                      m_source->seekable() ? &SeekIo : nullptr);
            if (!m_io) {
                av_free(buffer);
                return fail(error, QStringLiteral("out of memory"));
            }
            m_context->pb = m_io;
            m_context->flags |= AVFMT_FLAG_CUSTOM_IO;
            m_context->io_open = &RefuseNested;
        } else {
            // Only network protocols: a playlist a server sends (HLS) may
            // name file:// or other pseudo-protocols, which are not played.
            av_dict_set(&options, "protocol_whitelist",
                        "http,https,tcp,tls,udp,rtp,rtsp,rtsps,mmsh,mmst,rtmp,rtmps,ftp,crypto,httpproxy", 0);
            av_dict_set(&options, "rw_timeout", "10000000", 0);
            av_dict_set(&options, "reconnect", "1", 0);
            av_dict_set(&options, "reconnect_streamed", "1", 0);
            av_dict_set(&options, "reconnect_on_network_error", "1", 0);
            av_dict_set(&options, "reconnect_delay_max", "4", 0);
            av_dict_set(&options, "icy", "1", 0);
            av_dict_set(&options, "user_agent", "Vireon/1.0", 0);
            m_network = true;
        }
        m_deadline = Clock::now() + NetworkDeadline;
        int rc = avformat_open_input(&m_context, m_source ? "" : url.constData(), nullptr, &options);
        av_dict_free(&options);
        if (rc < 0) {
            m_context = nullptr; // freed by the failed open
            return fail(error, interrupted(this) && Clock::now() > m_deadline.load()
                                   ? QStringLiteral("no answer within 10 s")
                                   : AvError(rc));
        }
        if ((rc = avformat_find_stream_info(m_context, nullptr)) < 0)
            return fail(error, AvError(rc));
        const AVCodec *codec = nullptr;
        m_stream = av_find_best_stream(m_context, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (m_stream < 0 || !codec)
            return fail(error, QStringLiteral("no sound in this media"));
        for (unsigned i = 0; i < m_context->nb_streams; ++i)
            if (static_cast<int>(i) != m_stream)
                m_context->streams[i]->discard = AVDISCARD_ALL;
        AVStream *stream = m_context->streams[m_stream];
        m_codec = avcodec_alloc_context3(codec);
        if (!m_codec || avcodec_parameters_to_context(m_codec, stream->codecpar) < 0 ||
            (rc = avcodec_open2(m_codec, codec, nullptr)) < 0)
            return fail(error, QStringLiteral("this media's sound cannot be decoded"));
        m_format = {m_codec->sample_rate, m_codec->ch_layout.nb_channels, HoldsMoreThan16Bits(*m_codec)};
        if (!m_format.valid() || m_format.channels > 8)
            return fail(error, QStringLiteral("this media's sound cannot be decoded"));
        m_packet = av_packet_alloc();
        m_frame = av_frame_alloc();
        if (!m_packet || !m_frame)
            return fail(error, QStringLiteral("out of memory"));
        readLength(*stream);
        readTags(m_context->metadata);
        readTags(stream->metadata);
        return true;
    }

    AudioFormat format() const override { return m_format; }
    qint64 length() const override { return m_length; }
    MediaTags tags() const override { return m_tags; }
    QString error() const override { return m_error; }
    QString streamTitle() const override {
        const std::lock_guard lock(m_titleMutex);
        return m_streamTitle;
    }
    void abort() override { m_aborted = true; }

    qint64 read(float *out, qint64 frames) override {
        qint64 done = 0;
        const int channels = m_format.channels;
        while (done < frames) {
            if (m_pendingAt < m_pending.size()) {
                const qint64 n = std::min<qint64>(
                    frames - done, static_cast<qint64>(m_pending.size() - m_pendingAt) / channels);
                std::memcpy(out + done * channels, m_pending.data() + m_pendingAt,
                            sizeof(float) * static_cast<size_t>(n * channels));
                m_pendingAt += static_cast<size_t>(n * channels);
                done += n;
                continue;
            }
            const int rc = decodeFrame();
            if (rc == 0)
                break;
            if (rc < 0) {
                if (done > 0)
                    break;
                return -1;
            }
        }
        if (m_network)
            followIcy();
        return done;
    }

    bool seek(qint64 frame) override {
        if (m_network && !(m_source && m_source->seekable()) && m_length < 0)
            return false;
        AVStream *stream = m_context->streams[m_stream];
        const int64_t target =
            av_rescale_q(frame, AVRational{1, m_format.rate}, stream->time_base) + origin();
        // Containers seek to a packet near the target, and a decoder may
        // drop what it decodes first after a flush: from a little before
        // it, and further before when the first sample kept still lies past
        // it; what comes before the target is decoded and left out.
        for (const int prerollMs : {500, 2000, 8000}) {
            const int64_t preroll = av_rescale_q(prerollMs, AVRational{1, 1000}, stream->time_base);
            m_deadline = Clock::now() + NetworkDeadline;
            if (av_seek_frame(m_context, m_stream, std::max(origin(), target - preroll),
                              AVSEEK_FLAG_BACKWARD) < 0)
                return false;
            avcodec_flush_buffers(m_codec);
            m_pending.clear();
            m_pendingAt = 0;
            m_flushed = false;
            m_skipTo = frame;
            m_overshot = false;
            if (decodeFrame() <= 0 || !m_overshot)
                return true;
        }
        return true;
    }

private:
    bool fail(QString *error, const QString &why) {
        *error = why;
        return false;
    }

    static int interrupted(void *data) {
        auto *self = static_cast<AvDecoder *>(data);
        return self->m_aborted || (self->m_cancel && *self->m_cancel) ||
               Clock::now() > self->m_deadline.load();
    }

    void readLength(const AVStream &stream) {
        double seconds = -1;
        if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
            seconds = static_cast<double>(stream.duration) * av_q2d(stream.time_base);
        else if (m_context->duration != AV_NOPTS_VALUE && m_context->duration > 0)
            seconds = static_cast<double>(m_context->duration) / AV_TIME_BASE;
        m_length = seconds > 0 ? static_cast<qint64>(seconds * m_format.rate + 0.5) : -1;
    }

    void readTags(const AVDictionary *dict) {
        const AVDictionaryEntry *entry = nullptr;
        while ((entry = av_dict_get(dict, "", entry, AV_DICT_IGNORE_SUFFIX))) {
            const QString key = QString::fromUtf8(entry->key).toLower();
            const QString value = QString::fromUtf8(entry->value).trimmed();
            if (key == u"title" && m_tags.title.isEmpty())
                m_tags.title = value;
            else if ((key == u"artist" || key == u"author") && m_tags.artist.isEmpty())
                m_tags.artist = value;
            else if (key == u"album" && m_tags.album.isEmpty())
                m_tags.album = value;
            else
                ReadReplayGain(key, value, m_tags);
        }
    }

    // Decodes one frame into m_pending: 1, 0 at the end, -1 on an error.
    int decodeFrame() {
        for (;;) {
            int rc = avcodec_receive_frame(m_codec, m_frame);
            if (rc == 0) {
                const bool kept = convert();
                av_frame_unref(m_frame);
                if (kept)
                    return 1;
                continue;
            }
            if (rc == AVERROR_EOF)
                return 0;
            if (rc != AVERROR(EAGAIN))
                return error(rc);
            if (m_flushed)
                return 0;
            m_deadline = Clock::now() + NetworkDeadline;
            rc = av_read_frame(m_context, m_packet);
            if (rc == AVERROR_EOF || (rc < 0 && m_context->pb && avio_feof(m_context->pb))) {
                m_flushed = true;
                avcodec_send_packet(m_codec, nullptr);
                continue;
            }
            if (rc < 0)
                return error(rc);
            if (m_packet->stream_index == m_stream) {
                rc = avcodec_send_packet(m_codec, m_packet);
                // A damaged packet is skipped, as players do.
                (void)rc;
            }
            av_packet_unref(m_packet);
        }
    }

    int error(int rc) {
        m_error = m_aborted ? QStringLiteral("stopped") : AvError(rc);
        return -1;
    }

    // The frame into m_pending, less what lies before a seek's target;
    // false when nothing of it is kept.
    bool convert() {
        // A damaged stream can change its layout midway: the converter is
        // made again for every change, and a frame it cannot take is left out.
        const int channels = m_frame->ch_layout.nb_channels;
        if (m_frame->nb_samples <= 0 || channels <= 0 || channels > AV_NUM_DATA_POINTERS ||
            !m_frame->extended_data)
            return false;
        if (!m_swr || m_frame->format != m_inputFormat || m_frame->sample_rate != m_inputRate ||
            channels != m_inputChannels) {
            swr_free(&m_swr);
            AVChannelLayout in{}, out{};
            if (av_channel_layout_copy(&in, &m_frame->ch_layout) < 0 || in.order == AV_CHANNEL_ORDER_UNSPEC) {
                av_channel_layout_uninit(&in);
                av_channel_layout_default(&in, channels);
            }
            av_channel_layout_default(&out, m_format.channels);
            const int rc = swr_alloc_set_opts2(
                &m_swr, &out, AV_SAMPLE_FMT_FLT, m_format.rate, &in,
                static_cast<AVSampleFormat>(m_frame->format),
                m_frame->sample_rate > 0 ? m_frame->sample_rate : m_format.rate, 0, nullptr);
            av_channel_layout_uninit(&in);
            av_channel_layout_uninit(&out);
            if (rc < 0 || swr_init(m_swr) < 0) {
                swr_free(&m_swr);
                return false;
            }
            m_inputFormat = m_frame->format;
            m_inputRate = m_frame->sample_rate;
            m_inputChannels = channels;
        }
        const int room = swr_get_out_samples(m_swr, m_frame->nb_samples);
        if (room <= 0)
            return false;
        m_pending.resize(static_cast<size_t>(room) * m_format.channels);
        auto *target = reinterpret_cast<uint8_t *>(m_pending.data());
        const int got = swr_convert(
            m_swr, &target, room, const_cast<const uint8_t **>(m_frame->extended_data), m_frame->nb_samples);
        if (got <= 0)
            return false;
        m_pending.resize(static_cast<size_t>(got) * m_format.channels);
        m_pendingAt = 0;
        // The first sample decoded from the start is frame 0: a decoder's
        // delay that the container does not record (WMA's two frames) moves
        // every timestamp, so seeks count from there too.
        if (m_origin == AV_NOPTS_VALUE && m_skipTo < 0)
            m_origin =
                m_frame->best_effort_timestamp != AV_NOPTS_VALUE ? m_frame->best_effort_timestamp : origin();
        if (m_skipTo >= 0)
            skipBeforeTarget(got);
        return m_pendingAt < m_pending.size();
    }

    void skipBeforeTarget(int got) {
        const int64_t pts = m_frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) {
            m_skipTo = -1;
            return;
        }
        const AVStream *stream = m_context->streams[m_stream];
        const qint64 first = av_rescale_q(pts - origin(), stream->time_base, AVRational{1, m_format.rate});
        m_overshot = first > m_skipTo;
        if (first + got <= m_skipTo) {
            m_pendingAt = m_pending.size();
            return;
        }
        if (first < m_skipTo)
            m_pendingAt = static_cast<size_t>(m_skipTo - first) * m_format.channels;
        m_skipTo = -1;
    }

    // The timestamp of frame 0.
    int64_t origin() const {
        if (m_origin != AV_NOPTS_VALUE)
            return m_origin;
        const AVStream *stream = m_context->streams[m_stream];
        return stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    }

    void followIcy() {
        uint8_t *packet = nullptr;
        if (!m_context->pb ||
            av_opt_get(m_context->pb, "icy_metadata_packet", AV_OPT_SEARCH_CHILDREN, &packet) < 0)
            return;
        const QByteArray bytes(reinterpret_cast<const char *>(packet));
        av_free(packet);
        if (bytes.isEmpty() || bytes == m_lastIcy)
            return;
        m_lastIcy = bytes;
        if (const auto title = IcyStreamTitle(bytes)) {
            const std::lock_guard lock(m_titleMutex);
            m_streamTitle = *title;
        }
    }

    std::unique_ptr<ByteSource> m_source;
    const std::atomic_bool *m_cancel; // set while opening: the open is no longer wanted
    AVIOContext *m_io = nullptr;
    AVFormatContext *m_context = nullptr;
    AVCodecContext *m_codec = nullptr;
    SwrContext *m_swr = nullptr;
    AVPacket *m_packet = nullptr;
    AVFrame *m_frame = nullptr;
    int m_stream = -1;
    int m_inputFormat = -1;
    int m_inputRate = -1;
    int m_inputChannels = -1;
    bool m_network = false;
    bool m_flushed = false;
    std::atomic_bool m_aborted{false};
    std::atomic<Clock::time_point> m_deadline{};
    AudioFormat m_format;
    qint64 m_length = -1;
    qint64 m_skipTo = -1;
    int64_t m_origin = AV_NOPTS_VALUE;
    bool m_overshot = false; // the first sample kept after a seek lay past its target
    MediaTags m_tags;
    QString m_error;
    std::vector<float> m_pending;
    size_t m_pendingAt = 0;
    QByteArray m_lastIcy;
    mutable std::mutex m_titleMutex;
    QString m_streamTitle;
};

} // namespace

} // namespace vireon::audio

// The module's one entry point (AvLoader.h): source, when given, is owned by
// the decoder; otherwise url is a network address libav reads itself.
extern "C" __attribute__((visibility("default"))) vireon::audio::Decoder *
vireon_audio_open_av(const QByteArray *url, vireon::audio::ByteSource *source, const std::atomic_bool *cancel,
                     QString *error) {
    av_log_set_level(AV_LOG_QUIET);
    auto decoder = std::make_unique<vireon::audio::AvDecoder>(
        std::unique_ptr<vireon::audio::ByteSource>(source), cancel);
    if (!decoder->start(*url, error))
        return nullptr;
    return decoder.release();
}
