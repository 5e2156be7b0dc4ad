// SPDX-License-Identifier: GPL-3.0-or-later
// Files per second for ReadMediaInfo over a corpus of 2,000 MP3 and 500 WMA
// files, beside TagLib reading title, artist, album and year of the same
// files, and beside a loop that only opens each file and reads its first
// 4 KiB and last 128 bytes (what any tag reader must at least do).
//   mediainfo_bench MEDIADIR [benchmark flags]
// MEDIADIR/seed holds the files bench/mediainfo.sh wrote; the corpus is made
// from them once, in MEDIADIR/corpus, each copy with its number in its tags.
#include "mediainfo/MediaInfo.h"

#include <benchmark/benchmark.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <map>

using namespace vireon;
using namespace Qt::StringLiterals;

namespace {

// Builds a numbered corpus from seed files, times three readers over the same path lists and turns
// their rates into ratios. main makes the corpus, warms the cache and registers each reader for
// the whole list, the MP3 part and the WMA part, under names of the form reader/set. Each loop
// reports its files as items processed; RatioReporter collects the resulting rates by those names
// and prints the ratios once the runs are over. These counts also mark where the corpus list
// changes from MP3 to WMA.
constexpr int kMp3Files = 2000, kWmaFiles = 500;

// Puts the copy's number where the seed's tags say 0000, in ASCII and in
// UTF-16 of either byte order; only the tag regions are touched.
void Number(QByteArray &bytes, int n) {
    // Four digits make each replacement as long as its pattern, so sizes and offsets stored in the
    // tags stay true: 7 becomes 0007, and the highest copy number here is 1999. A fifth digit
    // would overwrite the bytes after the pattern.
    const QByteArray digits = QByteArray::number(n).rightJustified(4, '0');
    QByteArray le, be;
    for (char d : digits)
        le += d, le += '\0', be += '\0', be += d;
    // The explicit length of 8 is needed because the UTF-16 patterns hold zero bytes: read as C
    // strings, the little-endian one would end after its first digit and the big-endian one would
    // be empty.
    const std::pair<QByteArray, QByteArray> forms[] = {{"0000", digits},
                                                       {QByteArray("0\0"
                                                                   "0\0"
                                                                   "0\0"
                                                                   "0\0",
                                                                   8),
                                                        le},
                                                       {QByteArray("\0"
                                                                   "0\0"
                                                                   "0\0"
                                                                   "0\0"
                                                                   "0",
                                                                   8),
                                                        be}};
    // The search resumes one byte past each hit, so copy 0, whose replacement equals its pattern,
    // still gets through the loop. The upper bound limits only where a match starts; its last
    // bytes may lie beyond it.
    auto patch = [&](qsizetype from, qsizetype to) {
        for (const auto &[pattern, value] : forms)
            for (qsizetype i = bytes.indexOf(pattern, from); i >= 0 && i < to;
                 i = bytes.indexOf(pattern, i + 1))
                bytes.replace(i, value.size(), value);
    };
    patch(0, std::min<qsizetype>(bytes.size(), 64 * 1024));
    // An ID3v1 tag is the last 128 bytes of an MP3, out of reach of the first pass in a long file.
    patch(std::max<qsizetype>(0, bytes.size() - 128), bytes.size());
}

// Lists each copy whether it was just written or already there, so later runs time the same paths.
// A type without seeds, or a copy that cannot be opened, ends the program through qFatal.
QStringList MakeCorpus(const QString &mediaDir) {
    const QDir seeds(mediaDir + u"/seed"_s), corpus(mediaDir + u"/corpus"_s);
    QDir().mkpath(corpus.path());
    QStringList files;
    for (const auto &[suffix, count] : {std::pair{u"mp3"_s, kMp3Files}, std::pair{u"wma"_s, kWmaFiles}}) {
        // Sorting by name ties each copy number to the same seed in every run, as long as the set
        // of seeds stays the same.
        const QStringList names = seeds.entryList({u"*."_s + suffix}, QDir::Files, QDir::Name);
        if (names.isEmpty())
            qFatal("no .%s seeds in %s", qPrintable(suffix), qPrintable(seeds.path()));
        for (int i = 0; i < count; ++i) {
            // Seeds are dealt out in turn: with three of a type, copy 7 takes names[1] and its
            // file name starts with 0007-.
            const QString seed = names[i % names.size()];
            const QString path =
                corpus.filePath(QStringLiteral("%1-%2").arg(i, 4, 10, QLatin1Char('0')).arg(seed));
            files << path;
            // Existing copies are kept as they are, so a change to a seed's content or to Number
            // shows only after the corpus directory is deleted.
            if (QFile::exists(path))
                continue;
            QFile in(seeds.filePath(seed)), out(path);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                qFatal("cannot copy %s", qPrintable(seed));
            QByteArray bytes = in.readAll();
            Number(bytes, i);
            out.write(bytes);
        }
    }
    return files;
}

// Reads every file whole once, so that all three loops start from a warm cache.
void WarmCache(const QStringList &files) {
    qint64 total = 0;
    for (const QString &path : files) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().size();
    }
    std::printf("corpus: %lld files, %.1f MiB, page cache warmed\n", static_cast<long long>(files.size()),
                double(total) / (1 << 20));
}

void Vireon(benchmark::State &state, const QStringList *files) {
    const CodePage codePage;
    int read = 0;
    for (auto _ : state) {
        for (const QString &path : *files) {
            // A fresh TrackInfo for each file keeps one file's title from being counted for the
            // next.
            TrackInfo info;
            info.Path = path;
            read += ReadMediaInfo(info, codePage) && !info.Title.isEmpty();
            benchmark::DoNotOptimize(info);
        }
    }
    state.SetItemsProcessed(state.iterations() * files->size());
    // Dividing by the iterations gives titles found per pass, to be compared with the same counter
    // of the TagLib loop.
    state.counters["with_title"] = double(read) / double(state.iterations());
}

void TagLibRead(benchmark::State &state, const QStringList *files) {
    // Paths are encoded before the timed loop, so the conversion is not charged to TagLib.
    std::vector<QByteArray> paths;
    for (const QString &path : *files)
        paths.push_back(QFile::encodeName(path));
    int read = 0;
    for (auto _ : state) {
        for (const QByteArray &path : paths) {
            TagLib::FileRef ref(path.constData(), false); // tags only, no audio properties
            // A file skipped here still counts as processed; only with_title shows the difference.
            if (ref.isNull() || !ref.tag())
                continue;
            const TagLib::Tag *tag = ref.tag();
            TagLib::String title = tag->title(), artist = tag->artist(), album = tag->album();
            unsigned year = tag->year();
            read += !title.isEmpty();
            benchmark::DoNotOptimize(title), benchmark::DoNotOptimize(artist),
                benchmark::DoNotOptimize(album), benchmark::DoNotOptimize(year);
        }
    }
    state.SetItemsProcessed(state.iterations() * files->size());
    state.counters["with_title"] = double(read) / double(state.iterations());
}

void OpenAndReadEnds(benchmark::State &state, const QStringList *files) {
    char head[4096], tail[128];
    for (auto _ : state) {
        for (const QString &path : *files) {
            QFile f(path);
            // Unbuffered keeps QFile from reading ahead into a buffer of its own, so the reads
            // stay at the sizes asked for.
            if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                continue;
            benchmark::DoNotOptimize(f.read(head, sizeof head));
            if (f.seek(std::max<qint64>(0, f.size() - qint64(sizeof tail))))
                benchmark::DoNotOptimize(f.read(tail, sizeof tail));
        }
    }
    state.SetItemsProcessed(state.iterations() * files->size());
}

// Prints the ratios the targets are stated in after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The median of the repetitions where there are some, else the one run.
        for (const Run &run : runs) {
            // An aggregate shares its run name with the repetitions it sums up, so the median
            // replaces the rate stored from the first repetition.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((median || run.run_type == Run::RT_Iteration) && run.counters.count("items_per_second"))
                if (median || !m_rates.count(run.run_name.str()))
                    m_rates[run.run_name.str()] = run.counters.at("items_per_second");
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char *set : {"all", "mp3", "wma"}) {
            const double v = rate("vireon", set), t = rate("taglib", set), l = rate("limit", set);
            // A set is left out when a benchmark filter dropped one of its three readers. Rates of
            // 30000, 10000 and 42000 would print 3.00x and 1.40x, meeting both targets; the
            // targets are only printed and do not affect the exit status.
            if (v > 0 && t > 0 && l > 0)
                std::printf("%s: vireon %.0f files/s, %.2fx taglib (target >= 3), limit loop %.2fx vireon "
                            "(target <= 1.5)\n",
                            set, v, v / t, l / v);
        }
    }

private:
    // The name must match exactly, and 0 means no rate. A benchmark option that extends the run
    // name, such as UseRealTime, would make the lookup miss.
    double rate(const std::string &reader, const std::string &set) const {
        for (const auto &[name, value] : m_rates)
            if (name == reader + "/" + set)
                return value;
        return 0;
    }
    std::map<std::string, double> m_rates;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Initialize takes the benchmark flags out of argv, so the argument check and argv[1] below
    // see only what is left.
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: mediainfo_bench MEDIADIR [benchmark flags]\n");
        return 2;
    }
    const QStringList all = MakeCorpus(QString::fromLocal8Bit(argv[1]));
    const QStringList mp3 = all.mid(0, kMp3Files), wma = all.mid(kMp3Files);
    WarmCache(all);
    // The benchmarks keep pointers to these lists, which must therefore live until
    // RunSpecifiedBenchmarks returns.
    const std::pair<const char *, const QStringList *> sets[] = {{"all", &all}, {"mp3", &mp3}, {"wma", &wma}};
    for (const auto &[set, files] : sets) {
        benchmark::RegisterBenchmark((std::string("vireon/") + set).c_str(), Vireon, files)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("taglib/") + set).c_str(), TagLibRead, files)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("limit/") + set).c_str(), OpenAndReadEnds, files)
            ->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
