// vireon-cli scan: the add-folder command's rows, as a dry run.
#include "FolderTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace vireon {
namespace {

struct CliRun {
    int status;
    QString out, err;
};

CliRun Scan(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(VIREON_CLI), QStringList{QStringLiteral("scan")} + args);
    p.waitForFinished(20000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(CliScan, PrintsTheRowsOfTheFolderInOrder) {
    FolderTree tree;
    tree.write("Music/tab\tand\nline.mp3", QByteArray());
    const CliRun text = Scan({tree.root()});
    EXPECT_EQ(text.status, 0) << text.err.toStdString();
    QStringList lines = text.out.split(u'\n');
    ASSERT_EQ(lines.takeLast(), QString());
    auto row = [&](const char *path, const char *title, const char *artist) {
        return tree.path(path) + u'\t' + QString::fromUtf8(title) + u'\t' + QString::fromUtf8(artist);
    };
    const QStringList expected = {
        row("b.wma", "b", ""),
        row("Music/d.wma", "d", ""),
        row("y.wma/e.wma", "e", ""),
        row("a.mp3", "Song A", "Band"),
        row("Music/c.mp3", "c", ""),
        tree.path("Music/") + QStringLiteral("tab\\tand\\nline.mp3\ttab\\tand\\nline\t"),
        row("Z.MP3", "Z", ""),
    };
    EXPECT_EQ(lines, expected);

    const CliRun json = Scan({QStringLiteral("--json"), tree.root() + u'/'});
    EXPECT_EQ(json.status, 0);
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[3].toObject().value(u"Title").toString(), QStringLiteral("Song A"));
    EXPECT_EQ(rows[3].toObject().value(u"Artist").toString(), QStringLiteral("Band"));
    EXPECT_EQ(rows[3].toObject().value(u"Path").toString(), tree.path("a.mp3"));
}

TEST(CliScan, ExitStatus) {
    FolderTree tree;
    const std::pair<QStringList, int> cases[] = {
        {{tree.path("missing")}, 1},
        {{tree.path("a.mp3")}, 1},
        {{}, 2},
        {{tree.root(), tree.root()}, 2},
    };
    for (const auto &[args, status] : cases)
        EXPECT_EQ(Scan(args).status, status) << args.join(u' ').toStdString();
}

} // namespace
} // namespace vireon
