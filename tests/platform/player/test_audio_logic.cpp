// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's pure pieces: which decoder a media's first bytes call for,
// which media and frame the stream is heard at, what a stream that ran dry
// still has to play, the ReplayGain factor and a station's ICY title.
#include "platform/player/audio/DryClock.h"
#include "platform/player/audio/FormatProbe.h"
#include "platform/player/audio/IcyTitle.h"
#include "platform/player/audio/ReplayGain.h"
#include "platform/player/audio/TagText.h"
#include "platform/player/audio/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vireon::audio {
namespace {

QByteArray OggPage(const QByteArray &packet) {
    QByteArray page("OggS", 4);
    page.append(22, '\0');
    page.append(char(1)); // one segment
    page.append(char(packet.size()));
    return page + packet + QByteArray(40, '\0');
}

TEST(FormatProbe, TellsOurFormatsFromTheirFirstBytes) {
    const struct {
        const char *what;
        QByteArray head;
        bool hadId3;
        MediaFormat format;
    } cases[] = {
        {"MPEG-1 layer III", QByteArray::fromHex("fffb9064") + QByteArray(60, '\0'), false, MediaFormat::Mp3},
        {"MPEG-2 layer III, CRC", QByteArray::fromHex("fff29064") + QByteArray(60, '\0'), false,
         MediaFormat::Mp3},
        {"reserved version", QByteArray::fromHex("ffeb9064") + QByteArray(60, '\0'), false,
         MediaFormat::Other},
        {"bad bit rate", QByteArray::fromHex("fffbf064") + QByteArray(60, '\0'), false, MediaFormat::Other},
        {"FLAC", QByteArray("fLaC\0\0\0\x22", 8), false, MediaFormat::Flac},
        {"FLAC behind ID3", QByteArray("fLaC\0\0\0\x22", 8), true, MediaFormat::Flac},
        {"Vorbis", OggPage(QByteArray("\x01vorbis\0\0\0\0", 11)), false, MediaFormat::Vorbis},
        {"Opus", OggPage(QByteArray("OpusHead\x01\x02", 10)), false, MediaFormat::Opus},
        {"Ogg FLAC",
         OggPage(QByteArray("\x7f"
                            "FLAC\x01",
                            6)),
         false, MediaFormat::Other},
        {"a short Ogg page", QByteArray("OggS\0\0", 6), false, MediaFormat::Other},
        {"ASF", QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c"), false, MediaFormat::Other},
        {"WAV", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16), false, MediaFormat::Other},
        {"junk behind ID3", QByteArray(64, 'x'), true, MediaFormat::Mp3},
        {"RIFF behind ID3", QByteArray("RIFF\x24\0\0\0WAVE", 12), true, MediaFormat::Other},
        {"nothing", QByteArray(), false, MediaFormat::Other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProbeFormat(c.head, c.hadId3), c.format) << c.what;
}

TEST(FormatProbe, MeasuresAnId3v2TagWithItsHeaderAndFooter) {
    const struct {
        QByteArray head;
        qint64 size;
    } cases[] = {
        {QByteArray("ID3\x03\x00\x00\x00\x00\x02\x01", 10), 10 + 257},
        {QByteArray("ID3\x04\x00\x10\x00\x00\x00\x7f", 10), 10 + 127 + 10}, // footer
        {QByteArray("ID3\x04\x00\x00\x00\x00\x80\x00", 10), 0},             // not sync-safe
        {QByteArray("ID3\xff\x00\x00\x00\x00\x00\x01", 10), 0},             // no such version
        {QByteArray("ID3\x03\x00", 5), 0},
        {QByteArray("TAG", 3), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Id3v2TagSize(c.head), c.size) << c.head.toHex().toStdString();
}

// Two media in one stream, 100 frames at a time; the server holds pending.
TEST(Timeline, TheHeardFrameIsWrittenLessWhatTheServerHolds) {
    Timeline timeline;
    EXPECT_EQ(timeline.heard(0).entry, 0u);
    timeline.reset(1, 0, 44100);
    timeline.wrote(300);
    timeline.append(2, 48000); // gapless: entry 2 follows in the stream
    timeline.wrote(200);
    const struct {
        qint64 pending;
        quint64 entry;
        qint64 frame;
        std::optional<qint64> toNext;
    } cases[] = {
        {500, 1, 0, 300},  // nothing heard yet
        {250, 1, 250, 50}, // entry 1 plays
        {201, 1, 299, 1},  // its last frame
        {200, 2, 0, {}},   // entry 2's first
        {0, 2, 200, {}},   // all heard
        {900, 1, 0, 300},  // a stale report never goes before the start
    };
    for (const auto &c : cases) {
        const Timeline::Heard heard = timeline.heard(c.pending);
        EXPECT_EQ(heard.entry, c.entry) << c.pending;
        EXPECT_EQ(heard.frame, c.frame) << c.pending;
        EXPECT_EQ(timeline.framesToNext(c.pending), c.toNext) << c.pending;
    }
    EXPECT_EQ(timeline.heard(100).rate, 48000);

    // Once entry 2 is heard, entry 1 is forgotten; a seek starts afresh.
    timeline.dropHeard(100);
    EXPECT_EQ(timeline.heard(1000).entry, 2u);
    timeline.reset(2, 4410, 48000);
    EXPECT_EQ(timeline.heard(1000).frame, 4410);
    timeline.wrote(50);
    EXPECT_EQ(timeline.heard(10).frame, 4450);
}

TEST(Timeline, AMediaAppendedWhereNothingWasWrittenReplacesTheEmptyOne) {
    Timeline timeline;
    timeline.reset(1, 0, 44100);
    timeline.append(2, 44100);
    timeline.wrote(10);
    EXPECT_EQ(timeline.heard(10).entry, 2u);
    EXPECT_EQ(timeline.framesToNext(10), std::nullopt);
}

// Once the server's buffer is empty, what the sink still holds plays out in
// real time, whatever the server's own clock (which stands still) says; the
// server's report holds again once it plays from its buffer.
TEST(DryClock, CountsWhatTheSinkHoldsDownInRealTime) {
    using namespace std::chrono_literals;
    const DryClock::Clock::time_point t0{};
    const struct {
        const char *what;
        std::function<void(DryClock &)> steps;
        DryClock::Clock::duration at;
        std::optional<qint64> pending;
    } cases[] = {
        {"never dry: the report holds", [](DryClock &) {}, 1s, std::nullopt},
        {"just ran dry", [&](DryClock &c) { c.ranDry(44100, 44100, t0); }, 0s, 44100},
        {"half played out", [&](DryClock &c) { c.ranDry(44100, 44100, t0); }, 500ms, 22050},
        {"played out, and stays so", [&](DryClock &c) { c.ranDry(44100, 44100, t0); }, 5s, 0},
        {"playing again from the buffer",
         [&](DryClock &c) {
             c.ranDry(44100, 44100, t0);
             c.started();
         },
         100ms, std::nullopt},
        {"written while dry: after what the sink holds",
         [&](DryClock &c) {
             c.ranDry(44100, 44100, t0);
             c.wrote(4410, t0 + 500ms);
         },
         600ms, 22050}, // half left at 500 ms, a tenth written, a tenth more played
        {"paused: the sink holds it",
         [&](DryClock &c) {
             c.ranDry(44100, 44100, t0);
             c.setPaused(true, t0 + 250ms);
         },
         5s, 33075},
        {"paused and played on",
         [&](DryClock &c) {
             c.ranDry(44100, 44100, t0);
             c.setPaused(true, t0 + 250ms);
             c.setPaused(false, t0 + 5s);
         },
         5s + 250ms, 22050},
        {"a new stream forgets",
         [&](DryClock &c) {
             c.ranDry(44100, 44100, t0);
             c.reset();
         },
         0s, std::nullopt},
    };
    for (const auto &c : cases) {
        DryClock clock;
        c.steps(clock);
        EXPECT_EQ(clock.pending(t0 + c.at), c.pending) << c.what;
    }
}

TEST(ReplayGain, GainsAreAppliedAsTheModeSaysAndNeverClip) {
    MediaTags both;
    both.trackGain = -6.0;
    both.albumGain = -3.0;
    both.trackPeak = 0.5;
    both.albumPeak = 0.9;
    MediaTags loud; // +10 dB would take a peak of 0.8 past full scale
    loud.trackGain = 10.0;
    loud.trackPeak = 0.8;
    MediaTags albumOnly;
    albumOnly.albumGain = -6.0;
    const struct {
        const char *what;
        MediaTags tags;
        ReplayGainMode mode;
        double factor;
    } cases[] = {
        {"off", both, ReplayGainMode::Off, 1.0},
        {"track", both, ReplayGainMode::Track, std::pow(10.0, -6.0 / 20)},
        {"album", both, ReplayGainMode::Album, std::pow(10.0, -3.0 / 20)},
        {"clipping prevented", loud, ReplayGainMode::Track, 1 / 0.8},
        {"track falls back to album", albumOnly, ReplayGainMode::Track, std::pow(10.0, -6.0 / 20)},
        {"no tags", MediaTags{}, ReplayGainMode::Album, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(ReplayGainFactor(c.tags, c.mode), c.factor, 1e-6) << c.what;
    EXPECT_EQ(ReplayGainModeOf(QStringLiteral(" Album ")), ReplayGainMode::Album);
    EXPECT_EQ(ReplayGainModeOf(QStringLiteral("track")), ReplayGainMode::Track);
    EXPECT_EQ(ReplayGainModeOf(QStringLiteral("loud")), ReplayGainMode::Off);
}

// The texts taggers write, in whatever case the name is spelt; a text with
// no number leaves the value unknown rather than 0 dB.
TEST(ReplayGain, TagTextsAsTaggersWriteThem) {
    const struct {
        const char *name, *value;
        std::optional<double> trackGain, albumPeak;
    } cases[] = {
        {"REPLAYGAIN_TRACK_GAIN", "-6.50 dB", -6.5, {}},
        {"replaygain_track_gain", " +1.2 dB", 1.2, {}},
        {"ReplayGain_Track_Gain", "3.", 3.0, {}},
        {"REPLAYGAIN_TRACK_GAIN", "dB", {}, {}},
        {"REPLAYGAIN_TRACK_GAIN", "", {}, {}},
        {"REPLAYGAIN_ALBUM_PEAK", "0.988235", {}, 0.988235},
        {"REPLAYGAIN_ALBUM_PEAK", "0", {}, {}}, // no peak is no peak
        {"COMMENT", "-6 dB", {}, {}},
    };
    for (const auto &c : cases) {
        MediaTags tags;
        ReadReplayGain(QString::fromLatin1(c.name), QString::fromLatin1(c.value), tags);
        EXPECT_EQ(tags.trackGain, c.trackGain) << c.name << " = " << c.value;
        EXPECT_EQ(tags.albumPeak, c.albumPeak) << c.name << " = " << c.value;
    }
}

TEST(IcyTitle, TakesTheStreamTitleOfAMetadataBlock) {
    const struct {
        QByteArray block;
        std::optional<QString> title;
    } cases[] = {
        {"StreamTitle='Artist - Song';StreamUrl='';", QStringLiteral("Artist - Song")},
        {"StreamTitle='It's mine';", QStringLiteral("It's mine")},
        {QByteArray("StreamTitle='\xe6\xad\x8c';\0\0\0", 19), QStringLiteral("歌")},
        {"StreamTitle='Caf\xe9';", QStringLiteral("Café")}, // Latin-1
        {"StreamTitle='';", QString()},
        {"StreamUrl='x';", std::nullopt},
        {"StreamTitle='no end", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IcyStreamTitle(c.block), c.title) << c.block.toStdString();
}

} // namespace
} // namespace vireon::audio
