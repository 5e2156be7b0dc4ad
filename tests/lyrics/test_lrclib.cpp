// SPDX-License-Identifier: GPL-3.0-or-later
// LRCLIB's requests and answers, and words without times in the store.
#include "lyrics/Lrclib.h"
#include "lyrics/LyricStore.h"

#include <gtest/gtest.h>

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {
using Kind = LrclibLyrics::Kind;
// Checks the LRCLIB exchange without a network: a track becomes a request address, and JSON given
// as text becomes the lyrics to use. A direct get is read by LrclibRecordLyrics as one record, a
// search by LrclibBestMatch as a list from which one record is picked by length and kind. Both
// return nothing for an answer of the wrong shape and Kind::None for a readable one without
// lyrics. The last test covers untimed words, which PlainStep moves through by the track's length.
QByteArray Encoded(const QUrl &url) { return url.toEncoded(); }
} // namespace

TEST(Lrclib, RequestsCarryEveryFieldEncoded) {
    const LrclibTrack track{u"C++ & Rock/Roll?"_s, u"邓丽君"_s, u"A=B"_s, 233.4};
    EXPECT_EQ(Encoded(LrclibGetUrl(u"https://lrclib.net"_s, track)),
              "https://lrclib.net/api/get?track_name=C%2B%2B%20%26%20Rock%2FRoll%3F"
              "&artist_name=%E9%82%93%E4%B8%BD%E5%90%9B&album_name=A%3DB&duration=233");
    // The search sends title and artist but neither album nor length. The path of the base is
    // kept, and its closing slash is not doubled.
    EXPECT_EQ(Encoded(LrclibSearchUrl(u"http://127.0.0.1:8080/base/"_s, track)),
              "http://127.0.0.1:8080/base/api/search?track_name=C%2B%2B%20%26%20Rock%2FRoll%3F"
              "&artist_name=%E9%82%93%E4%B8%BD%E5%90%9B");
    // Unknown artist, album and length.
    EXPECT_EQ(Encoded(LrclibGetUrl(u"https://lrclib.net"_s, {u"Song"_s, {}, {}, 0})),
              "https://lrclib.net/api/get?track_name=Song&artist_name=&album_name=");
    EXPECT_EQ(Encoded(LrclibSearchUrl(u"https://lrclib.net"_s, {u"Song"_s, {}, {}, 0})),
              "https://lrclib.net/api/search?track_name=Song");

    struct Case {
        const char *name;
        QString base;
        QString title;
    };
    // A title of blanks counts as none. Both builders return an invalid URL for these rows, which
    // a caller can test before sending anything.
    const Case refused[] = {
        {"no title", u"https://lrclib.net"_s, u"  "_s},
        {"no base", QString(), u"Song"_s},
        {"not http", u"file:///etc"_s, u"Song"_s},
        {"no host", u"https://"_s, u"Song"_s},
        {"a user in the base", u"https://me:pw@lrclib.net"_s, u"Song"_s},
        {"a query in the base", u"https://lrclib.net/?x=1"_s, u"Song"_s},
    };
    for (const Case &c : refused) {
        EXPECT_FALSE(LrclibGetUrl(c.base, {c.title, {}, {}, 0}).isValid()) << c.name;
        EXPECT_FALSE(LrclibSearchUrl(c.base, {c.title, {}, {}, 0}).isValid()) << c.name;
    }
}

TEST(Lrclib, ARecordGivesItsBestLyrics) {
    struct Case {
        const char *name;
        QByteArray json;
        std::optional<LrclibLyrics::Kind> kind; // nothing: no record
        QString text;
    };
    // The order is synced, then plain, and text of blanks or of another JSON type is treated as
    // absent. A null kind in the table means the answer was not a record at all.
    const Case cases[] = {
        {"synced over plain", R"({"syncedLyrics":"[00:01.00]a","plainLyrics":"a"})", Kind::Synced,
         u"[00:01.00]a"_s},
        {"plain when no synced", R"({"syncedLyrics":null,"plainLyrics":"a\nb"})", Kind::Plain, u"a\nb"_s},
        {"blank synced is none", R"({"syncedLyrics":"  ","plainLyrics":"w"})", Kind::Plain, u"w"_s},
        {"instrumental", R"({"instrumental":true,"syncedLyrics":null})", Kind::Instrumental, QString()},
        {"nothing in it", R"({"id":1})", Kind::None, QString()},
        {"wrong types", R"({"syncedLyrics":5,"instrumental":"yes"})", Kind::None, QString()},
        {"a list is no record", "[]", std::nullopt, QString()},
        {"broken JSON", "{\"syncedLyrics\":", std::nullopt, QString()},
        {"empty", "", std::nullopt, QString()},
    };
    for (const Case &c : cases) {
        const auto got = LrclibRecordLyrics(c.json);
        // This has to be an ASSERT: the block below reads *c.kind when got is set, which is valid
        // only if both agree.
        ASSERT_EQ(got.has_value(), c.kind.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(got->kind, *c.kind) << c.name;
            EXPECT_EQ(got->text, c.text) << c.name;
        }
    }
}

TEST(Lrclib, TheSearchTakesTheRecordNearestTheLength) {
    struct Case {
        const char *name;
        QByteArray json;
        double duration;
        std::optional<LrclibLyrics::Kind> kind;
        QString text;
    };
    // Closeness decides first: for 233 seconds, 231 is 2 off and 100 is 133 off. A small
    // difference gives way to the kind, so synced lyrics 0.3 off beat plain ones that fit exactly.
    // A length of 0 means unknown and leaves the list order.
    const Case cases[] = {
        {"nearest length",
         R"([{"duration":100,"syncedLyrics":"far"},{"duration":231,"syncedLyrics":"near"}])", 233,
         Kind::Synced, u"near"_s},
        {"records without lyrics are passed over",
         R"([{"duration":233},{"duration":300,"plainLyrics":"only"}])", 233, Kind::Plain, u"only"_s},
        {"synced wins a near tie",
         R"([{"duration":233,"plainLyrics":"p"},{"duration":233.3,"syncedLyrics":"s"}])", 233, Kind::Synced,
         u"s"_s},
        {"the first of equals",
         R"([{"duration":10,"syncedLyrics":"one"},{"duration":10,"syncedLyrics":"two"}])", 10, Kind::Synced,
         u"one"_s},
        {"length unknown: the first",
         R"([{"duration":5,"syncedLyrics":"a"},{"duration":9,"syncedLyrics":"b"}])", 0, Kind::Synced, u"a"_s},
        {"empty list", "[]", 10, Kind::None, QString()},
        {"an object is no list", "{}", 10, std::nullopt, QString()},
        {"broken", "[{", 10, std::nullopt, QString()},
    };
    for (const Case &c : cases) {
        const auto got = LrclibBestMatch(c.json, c.duration);
        ASSERT_EQ(got.has_value(), c.kind.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(got->kind, *c.kind) << c.name;
            EXPECT_EQ(got->text, c.text) << c.name;
        }
    }
}

TEST(Lrclib, TheAgentNamesProgramVersionAndHomePage) {
    EXPECT_EQ(LrclibUserAgent(u"1.0"_s, u"https://vireon.example.org/"_s),
              u"Vireon/1.0 (https://vireon.example.org/)"_s);
    // Without a home page the brackets go too.
    EXPECT_EQ(LrclibUserAgent(u"1.0"_s, QString()), u"Vireon/1.0"_s);
}

// Words without times: one entry a line, moved through over the length.
TEST(PlainLyrics, LinesShareTheTrackLength) {
    // An empty line between words is kept as a pause, while those at the end are dropped; each
    // line is trimmed.
    EXPECT_EQ(PlainLyricLines(u"  一 \r\n二\r三\n\n四\n\n"_s),
              (QStringList{u"一"_s, u"二"_s, u"三"_s, QString(), u"四"_s}));
    LyricStore store;
    store.loadPlain({u"a"_s, u"b"_s, u"c"_s, u"d"_s});
    EXPECT_EQ(store.indexAt(0), -1) << "no line has a time";
    EXPECT_FALSE(store.nextTimeAfter(0));
    struct Step {
        double clock;
        std::optional<QString> shown;
    };
    // Four lines over 10 seconds get 2.5 seconds each, so 9.9 falls in the fourth. The steps share
    // one store and must run in this order: no value means the line is already shown, as at 2.4,
    // and at 50, which is held to the last line. The final step goes back to c.
    const Step steps[] = {{0, u"a"_s},   {2.4, std::nullopt}, {2.5, u"b"_s},
                          {9.9, u"d"_s}, {50, std::nullopt},  {5.0, u"c"_s}};
    for (const Step &s : steps)
        EXPECT_EQ(PlainStep(store, s.clock, 10), s.shown) << s.clock;
    EXPECT_FALSE(PlainStep(store, 1, 0)) << "length unknown: nothing moves";
}
