// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/Mpg123Decoder.h"

#include "platform/player/audio/TagText.h"

#include <mpg123.h>

#include <cstdio>
#include <mutex>

namespace vireon::audio {

namespace {

// mpg123 calls these with the handle it was opened with.
mpg123_ssize_t ReadBytes(void *handle, void *data, size_t size) {
    // The count goes back as it is: 0 is the end and a negative value an error.
    return static_cast<mpg123_ssize_t>(
        static_cast<ByteSource *>(handle)->read(static_cast<char *>(data), static_cast<qint64>(size)));
}

off_t SeekBytes(void *handle, off_t offset, int whence) {
    auto *source = static_cast<ByteSource *>(handle);
    // The -1 tells mpg123 that the stream cannot seek.
    if (!source->seekable())
        return -1;
    return static_cast<off_t>(source->seek(offset, whence));
}

// The fill of an mpg123 string counts its terminator too, so the length is taken up to the first
// null byte, within fill.
QString Text(const mpg123_string *text) {
    if (!text || !text->p || text->fill == 0)
        return {};
    return QString::fromUtf8(text->p, static_cast<qsizetype>(qstrnlen(text->p, text->fill))).trimmed();
}

// Owns the handle and the source the handle reads from. start() must succeed before read() or
// seek(), since it fixes the format that both rely on.
class Mpg123Decoder final : public DecoderState {
public:
    Mpg123Decoder(mpg123_handle *handle, std::unique_ptr<ByteSource> source)
        : m_handle(handle), m_source(std::move(source)) {}
    // The body runs before m_source is destroyed, so the handle never outlives the source it
    // points to.
    ~Mpg123Decoder() override {
        mpg123_close(m_handle);
        mpg123_delete(m_handle);
    }

    bool start(QString *error) {
        long rate = 0;
        int channels = 0, encoding = 0;
        // Asking for the format makes mpg123 read up to the first frame, which is what shows
        // whether this is MPEG audio at all.
        if (mpg123_open_handle(m_handle, m_source.get()) != MPG123_OK ||
            mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
            channels <= 0) {
            *error = QStringLiteral("not a media that can be played");
            return false;
        }
        // One format to the end: a stream that changes it midway goes on in
        // this one rather than surprising the output.
        mpg123_format_none(m_handle);
        mpg123_format(m_handle, rate, channels, MPG123_ENC_FLOAT_32);
        m_format = {static_cast<int>(rate), channels};
        // Comes after the format query, when mpg123 has already passed any tag in front of the
        // first frame.
        readTags();
        const off_t length = mpg123_length(m_handle);
        // An error is negative, so it ends up as unknown just as 0 does.
        m_length = length > 0 ? length : -1;
        return true;
    }

    qint64 read(float *out, qint64 frames) override {
        // mpg123 counts bytes, the caller frames. In stereo a frame is 8 bytes: 1000 frames want
        // 8000 bytes, and if the stream ends after 4608 the result is 576.
        const size_t frameBytes = sizeof(float) * static_cast<size_t>(m_format.channels);
        size_t done = 0;
        auto *bytes = reinterpret_cast<unsigned char *>(out);
        const size_t wanted = static_cast<size_t>(frames) * frameBytes;
        while (done < wanted) {
            size_t got = 0;
            const int rc = mpg123_read(m_handle, bytes + done, wanted - done, &got);
            done += got;
            if (rc == MPG123_DONE)
                break;
            // Only a notice; the samples keep the format fixed in start().
            if (rc == MPG123_NEW_FORMAT)
                continue;
            if (rc != MPG123_OK) {
                if (done > 0)
                    break; // what came before the damage plays
                m_error = QString::fromUtf8(mpg123_strerror(m_handle));
                return -1;
            }
            // Success without data would otherwise keep the loop spinning.
            if (got == 0)
                break;
        }
        return static_cast<qint64>(done / frameBytes);
    }

    // The position counts samples for each channel, as frame does, and a negative result is an
    // error.
    bool seek(qint64 frame) override {
        if (!m_source->seekable())
            return false;
        return mpg123_seek(m_handle, static_cast<off_t>(frame), SEEK_SET) >= 0;
    }

private:
    // ID3v2 goes first, and ID3v1 is consulted only while the title is still empty. The tag
    // structures belong to the handle, so their text is copied into m_tags.
    void readTags() {
        mpg123_id3v1 *v1 = nullptr;
        mpg123_id3v2 *v2 = nullptr;
        if (mpg123_id3(m_handle, &v1, &v2) != MPG123_OK)
            return;
        if (v2) {
            m_tags.title = Text(v2->title);
            m_tags.artist = Text(v2->artist);
            m_tags.album = Text(v2->album);
            for (size_t i = 0; i < v2->texts; ++i) {
                const mpg123_text &text = v2->text[i];
                // The TPE1 frame stands in when the artist field came out empty.
                if (qstrncmp(text.id, "TPE1", 4) == 0 && m_tags.artist.isEmpty())
                    m_tags.artist = Text(&text.text);
            }
            // Extras are the user-defined text frames, pairs of description and value, and
            // ReplayGain is looked for among them.
            for (size_t i = 0; i < v2->extras; ++i)
                ReadReplayGain(Text(&v2->extra[i].description), Text(&v2->extra[i].text), m_tags);
        }
        if (v1 && m_tags.title.isEmpty()) {
            // ID3v1 has no encoding; the row's own reader knows the code page.
            m_tags.title = QString::fromLatin1(v1->title, qstrnlen(v1->title, sizeof v1->title)).trimmed();
            m_tags.artist =
                QString::fromLatin1(v1->artist, qstrnlen(v1->artist, sizeof v1->artist)).trimmed();
            m_tags.album = QString::fromLatin1(v1->album, qstrnlen(v1->album, sizeof v1->album)).trimmed();
        }
    }

    mpg123_handle *m_handle;
    std::unique_ptr<ByteSource> m_source;
};

} // namespace

// Sets the handle up in an order mpg123 needs: flags, accepted formats and reader callbacks all
// come before start() opens the stream.
std::unique_ptr<Decoder> OpenMpg123Decoder(std::unique_ptr<ByteSource> source, QString *error) {
    static std::once_flag initialised;
    // The library is initialised once for the process, even when several threads open media
    // together.
    std::call_once(initialised, [] { mpg123_init(); });
    int rc = MPG123_OK;
    mpg123_handle *handle = mpg123_new(nullptr, &rc);
    if (!handle) {
        *error = QString::fromUtf8(mpg123_plain_strerror(rc));
        return nullptr;
    }
    // Gapless is mpg123's default; quiet: damage in a file is ours to tell.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_FORCE_FLOAT, 0);
    // Without seeking, mpg123 must not look for a tag at the end, and it keeps a buffer so that it
    // can still step back a little.
    if (!source->seekable())
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_SEEKBUFFER | MPG123_NO_PEEK_END, 0);
    // Clears the accepted formats, then allows float alone at each rate mpg123 supports, so the
    // format found in start() always has float samples.
    mpg123_format_none(handle);
    const long *rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    mpg123_replace_reader_handle(handle, &ReadBytes, &SeekBytes, nullptr);
    // From here the decoder owns both handle and source, so a failed start() releases them.
    auto decoder = std::make_unique<Mpg123Decoder>(handle, std::move(source));
    if (!decoder->start(error))
        return nullptr;
    return decoder;
}

} // namespace vireon::audio
