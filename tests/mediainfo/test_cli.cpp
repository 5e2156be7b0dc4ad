// vireon-cli info: records, exit status, JSON fields.
#include "TagBytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct CliRun {
    int status;
    QByteArray out, err;
};

CliRun Cli(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(VIREON_CLI), args);
    p.waitForFinished(20000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QString Data(const char *name) { return QStringLiteral(VIREON_GENERATED_DATA "/") + QString::fromUtf8(name); }

} // namespace

TEST(Cli, ExitStatus) {
    const std::pair<QStringList, int> cases[] = {
        {{u"info"_s, Data("lame_cn.mp3"), Data("ffmpeg.wma")}, 0},
        {{u"info"_s, Data("lame_cn.mp3"), Data("corrupt.mp3")}, 1},
        {{u"info"_s, Data("missing.mp3"), Data("lame_cn.mp3")}, 1},
        {{}, 2},
        {{u"info"_s}, 2},
        {{u"tags"_s, Data("lame_cn.mp3")}, 2},
        {{u"info"_s, u"--bogus"_s, Data("lame_cn.mp3")}, 2},
        {{u"info"_s, u"--codepage"_s, u"no-such-page"_s, Data("lame_cn.mp3")}, 2},
    };
    for (const auto &[args, status] : cases)
        EXPECT_EQ(Cli(args).status, status) << args.join(u' ').toStdString();
}

TEST(Cli, TerminalRecordsAndMissingFiles) {
    const tagbytes::TempFile lyrics(
        u"long.mp3"_s,
        tagbytes::Tag(tagbytes::Frame("USLT", tagbytes::Lyrics(0, "eng", {}, QString(500, u'啦')))) +
            tagbytes::Audio());
    const CliRun r = Cli({u"info"_s, Data("missing.mp3"), Data("lame_cn.mp3"), lyrics.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("missing.mp3")) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.contains(u"Title:      测试一"_s)) << r.out.toStdString();
    EXPECT_TRUE(out.contains(u"Result:     false"_s));
    EXPECT_TRUE(out.contains(u"(500 characters)"_s));
    EXPECT_FALSE(out.contains(QString(61, u'啦')));
}

TEST(Cli, JsonHoldsEveryMemberWhole) {
    const tagbytes::TempFile lyrics(
        u"long.mp3"_s,
        tagbytes::Tag(tagbytes::Frame("USLT", tagbytes::Lyrics(0, "eng", {}, QString(500, u'啦')))) +
            tagbytes::Audio());
    const CliRun r =
        Cli({u"info"_s, u"--json"_s, Data("ffmpeg_tags.wma"), lyrics.path(), Data("missing.mp3")});
    EXPECT_EQ(r.status, 1);
    const QJsonArray records = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(records.size(), 3) << r.out.toStdString();
    const QJsonObject wma = records[0].toObject();
    EXPECT_EQ(wma[u"Result"].toBool(), true);
    EXPECT_EQ(wma[u"Kind"].toInt(), 4);
    EXPECT_EQ(wma[u"Title"].toString(), u"玫瑰"_s);
    EXPECT_EQ(wma[u"Composer"].toString(), u"作曲者"_s);
    for (const char *key : {"Path", "Title", "Artist", "Album", "Year", "Lyrics", "Lyricist", "Composer",
                            "BitRate", "SampleRate"})
        EXPECT_TRUE(wma[QLatin1StringView(key)].isString()) << key;
    EXPECT_EQ(records[1].toObject()[u"Lyrics"].toString(), QString(500, u'啦'));
    EXPECT_EQ(records[1].toObject()[u"BitRate"].toString(), u"128Kbps"_s);
    EXPECT_EQ(records[2].toObject()[u"Result"].toBool(true), false);
}
