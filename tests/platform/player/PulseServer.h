// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private PulseAudio server with only a null sink, whose monitor tells
// what is heard and whose stream list tells where the level was set; and a
// guard that makes the player play into it.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace vireon {

inline QString Output(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

class PulseServer {
public:
    PulseServer() {
        const QString runtime = m_dir.filePath(QStringLiteral("pulse"));
        QDir().mkpath(runtime);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime);
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                        QStringLiteral("--load=module-null-sink sink_name=test_null"),
                        QStringLiteral("--load=module-native-protocol-unix socket=%1/native auth-anonymous=1")
                            .arg(runtime),
                        QStringLiteral("--log-level=error")});
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(runtime) + "/native");
        m_up =
            m_server.waitForStarted(10000) &&
            QTest::qWaitFor(
                [] { return !Output(QStringLiteral("pactl"), {QStringLiteral("info")}).isEmpty(); }, 10000);
    }
    ~PulseServer() {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
        qunsetenv("PULSE_SERVER");
    }
    bool up() const { return m_up; }

    // The one playing stream: its volume in percent and its mute, "" while none.
    static QString stream() {
        const QString list =
            Output(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
        const auto volume = QRegularExpression(QStringLiteral(R"(Volume: \S+: +\d+ / +(\d+)%)")).match(list);
        const auto mute = QRegularExpression(QStringLiteral(R"(Mute: (\w+))")).match(list);
        if (!volume.hasMatch() || !mute.hasMatch())
            return {};
        return volume.captured(1) + u'%' +
               (mute.captured(1) == QLatin1String("yes") ? QStringLiteral(" muted") : QString());
    }

    // RMS of what the null sink plays over the next half second, in dBFS.
    static double heardDb() {
        QProcess rec;
        rec.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("test_null.monitor"),
                                            QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                                            QStringLiteral("--channels=1"), QStringLiteral("--raw")});
        if (!rec.waitForStarted(5000))
            return NAN;
        QByteArray data;
        const bool whole = QTest::qWaitFor(
            [&] {
                data += rec.readAllStandardOutput();
                return data.size() >= 2 * 44100;
            },
            10000);
        rec.kill();
        rec.waitForFinished(5000);
        // The last half second: the monitor starts with what was mixed before.
        const qsizetype count = std::min<qsizetype>(data.size() / 2, 22050);
        if (!whole || count < 22050)
            return NAN;
        const auto *samples = reinterpret_cast<const qint16 *>(data.constData()) + data.size() / 2 - count;
        double sum = 0;
        for (qsizetype i = 0; i < count; ++i)
            sum += double(samples[i]) * samples[i];
        return 20 * std::log10(std::sqrt(sum / count) / 32768 + 1e-12);
    }

    // Starts recording, calls start, and compares the first 0.4 s of sound
    // that follows with the level a second later: how many 10 ms pieces of
    // that start are more than 6 dB quieter; -1 when no sound came.
    template <typename Start> static int quietStartPieces(Start start) {
        QProcess rec;
        rec.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("test_null.monitor"),
                                            QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                                            QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                                            QStringLiteral("--latency-msec=10")});
        if (!rec.waitForStarted(5000))
            return -1;
        QTest::qWait(200);
        rec.readAllStandardOutput(); // what was mixed before
        start();
        QByteArray data;
        constexpr qsizetype Piece = 441, Wanted = 44100 * 3;
        qsizetype first = -1;
        (void)QTest::qWaitFor(
            [&] {
                data += rec.readAllStandardOutput();
                const auto *samples = reinterpret_cast<const qint16 *>(data.constData());
                for (qsizetype i = 0; first < 0 && i < data.size() / 2; ++i)
                    if (std::abs(samples[i]) > 4) // the null sink's silence is 0
                        first = i;
                return first >= 0 && data.size() / 2 >= first + 2 * 44100;
            },
            Wanted * 1000 / 44100 + 10000);
        rec.kill();
        rec.waitForFinished(5000);
        if (first < 0 || data.size() / 2 < first + 2 * 44100)
            return -1;
        const auto *samples = reinterpret_cast<const qint16 *>(data.constData()) + first;
        const auto rms = [&](qsizetype from, qsizetype count) {
            double sum = 0;
            for (qsizetype i = from; i < from + count; ++i)
                sum += double(samples[i]) * samples[i];
            return 20 * std::log10(std::sqrt(sum / count) + 1e-9);
        };
        const double steady = rms(44100, 44100 / 2);
        int quiet = 0;
        for (qsizetype at = 0; at + Piece <= 44100 * 4 / 10; at += Piece)
            quiet += rms(at, Piece) < steady - 6 ? 1 : 0;
        return quiet;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    bool m_up = false;
};

// The player plays into PulseAudio while one lives, whatever the test
// environment chose (ao=null).
class PulseOutput {
public:
    PulseOutput() : m_before(qgetenv("VIREON_AO")) { qputenv("VIREON_AO", "pulse"); }
    ~PulseOutput() { qputenv("VIREON_AO", m_before); }
    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

private:
    const QByteArray m_before;
};

} // namespace vireon
