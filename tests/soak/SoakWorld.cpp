// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoakWorld.h"

#include "core/CodePage.h"

#include <QDir>
#include <QFile>
#include <QThread>

using namespace vireon;

namespace {

// Runs a program to its end, for up to 60 seconds. A program that cannot be started, crashes,
// takes too long or exits with another code than 0 gives false, with the last 400 characters of
// its error output in why.
bool Run(const QString &program, const QStringList &args, const QProcessEnvironment &env, QString *why) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()).right(400) +
               p.errorString();
        return false;
    }
    return true;
}

// An ID3v1 block: the title and artist in the code page, as old taggers wrote them.
QByteArray Id3v1(const QString &title, const QString &artist) {
    QByteArray block(128, '\0');
    block.replace(0, 3, "TAG");
    // The fields hold 30 bytes, so the text is cut after encoding. Title and artist start at bytes
    // 3 and 33, and the rest stays zero.
    const QByteArray t = CodePage().encode(title).left(30), a = CodePage().encode(artist).left(30);
    // Exactly as many bytes are replaced as are put in; otherwise the block would change its
    // length of 128 and the later fields would move.
    block.replace(3, t.size(), t);
    block.replace(33, a.size(), a);
    block[127] = char(255); // no genre
    return block;
}

} // namespace

SoakWorld::SoakWorld() = default;

// The sound server is asked to stop, and killed if it has not done so after 5 seconds. This runs
// before the members are destroyed, so the folder with its socket is still there meanwhile.
SoakWorld::~SoakWorld() {
    if (m_pulse) {
        m_pulse->terminate();
        if (!m_pulse->waitForFinished(5000))
            m_pulse->kill();
        m_pulse->waitForFinished(5000);
    }
}

bool SoakWorld::makeTracks(int count) {
    const QString tone = m_dir.filePath(QStringLiteral("tone.mp3"));
    // One second of a tone without tags; every track is a copy with its own ID3v1 block.
    if (!Run(QStringLiteral("ffmpeg"),
             {QStringLiteral("-nostdin"),
              QStringLiteral("-hide_banner"),
              QStringLiteral("-loglevel"),
              QStringLiteral("error"),
              QStringLiteral("-f"),
              QStringLiteral("lavfi"),
              QStringLiteral("-i"),
              QStringLiteral("sine=frequency=440:duration=1"),
              QStringLiteral("-ac"),
              QStringLiteral("2"),
              QStringLiteral("-ar"),
              QStringLiteral("44100"),
              QStringLiteral("-c:a"),
              QStringLiteral("libmp3lame"),
              QStringLiteral("-b:a"),
              QStringLiteral("128k"),
              QStringLiteral("-map_metadata"),
              QStringLiteral("-1"),
              QStringLiteral("-id3v2_version"),
              QStringLiteral("0"),
              QStringLiteral("-write_xing"),
              QStringLiteral("0"),
              tone},
             QProcessEnvironment::systemEnvironment(), &m_why))
        return false;
    QFile in(tone);
    if (!in.open(QIODevice::ReadOnly))
        return m_why = QStringLiteral("no tone"), false;
    // Read once and reused: a track is these bytes followed by its tag, as ID3v1 is looked for in
    // the last 128 bytes of a file.
    const QByteArray audio = in.readAll();
    const QDir tracks(m_dir.filePath(QStringLiteral("曲目")));
    QDir().mkpath(tracks.path());
    QDir().mkpath(home());
    for (int i = 0; i < count; ++i) {
        // Rows 4, 9, 14 and so on get a Chinese title, the others a Latin one: row 3 is "Soak
        // 003", row 4 "浸泡 004". The number makes each title unique, which the lyric server relies
        // on to tell songs and repeated searches apart.
        const QString title = i % 5 == 4 ? QStringLiteral("浸泡 %1").arg(i, 3, 10, QChar(u'0'))
                                         : QStringLiteral("Soak %1").arg(i, 3, 10, QChar(u'0'));
        const QString path =
            tracks.filePath(QStringLiteral("%1 %2.mp3").arg(i, 3, 10, QChar(u'0')).arg(title));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(audio + Id3v1(title, QStringLiteral("Vireon"))) < 0)
            return m_why = path + QStringLiteral(": cannot write"), false;
        // The row repeats what the file holds, with 00:01 for the one second of tone.
        m_rows.append({title, QStringLiteral("Vireon"), QStringLiteral("00:01"), path});
    }
    QFile list(listFile());
    if (!list.open(QIODevice::WriteOnly) || list.write(EncodeListFile(m_rows, CodePage())) < 0)
        return m_why = QStringLiteral("cannot write the list file"), false;
    return true;
}

bool SoakWorld::startSound() {
    const QString runtime = m_dir.filePath(QStringLiteral("pulse"));
    QDir().mkpath(runtime);
    // PulseAudio expects its runtime folder to be open to its owner alone.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With HOME in the temporary folder, the server's own files do not end up in the user's home.
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime);
    // Kept as a member, since the server has to go on running after this method returns; the
    // destructor ends it.
    m_pulse = std::make_unique<QProcess>();
    m_pulse->setProcessEnvironment(env);
    m_pulse->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Only a null sink and the local socket: nothing of the machine's own sound set-up.
    m_pulse->start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
         QStringLiteral("--use-pid-file=no"), QStringLiteral("--disallow-exit"),
         QStringLiteral("--load=module-null-sink sink_name=soak_null"),
         QStringLiteral("--load=module-native-protocol-unix socket=%1/native auth-anonymous=1").arg(runtime),
         QStringLiteral("--log-level=error")});
    if (!m_pulse->waitForStarted(10000))
        return m_why = QStringLiteral("pulseaudio: ") + m_pulse->errorString(), false;
    QProcessEnvironment client = playerEnvironment();
    // A started process does not yet mean an open socket, so pactl asks up to 100 times with
    // pauses of 100 ms. Failures are expected at first and their messages dropped; the default
    // sink is set after the first answer, and its error is the one reported.
    for (int i = 0; i < 100; ++i) {
        QString ignored;
        if (Run(QStringLiteral("pactl"), {QStringLiteral("info")}, client, &ignored))
            return Run(QStringLiteral("pactl"),
                       {QStringLiteral("set-default-sink"), QStringLiteral("soak_null")}, client, &m_why);
        QThread::msleep(100);
    }
    return m_why = QStringLiteral("pulseaudio did not answer"), false;
}

QProcessEnvironment SoakWorld::playerEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This path has to match the socket that startSound() has the server open, "native" in the
    // "pulse" folder. It sends clients there and not to the machine's own sound server.
    env.insert(QStringLiteral("PULSE_SERVER"),
               QStringLiteral("unix:") + m_dir.filePath(QStringLiteral("pulse/native")));
    env.insert(QStringLiteral("VIREON_AO"), QStringLiteral("pulse"));
    return env;
}

qint64 ResidentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // From a line such as "VmRSS:   1234 kB" the 6 characters of the name are cut, the blanks
    // trimmed and the first word read, giving 1234. A process that has ended but not been reaped
    // has no such line and gives -1, as a missing one does.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
