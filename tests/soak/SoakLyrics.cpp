// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoakLyrics.h"

#include "SoakWorld.h"
#include "XdoTool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// The order of the rows is kept, since the server uses a title's position as the number in its
// links.
QStringList Titles(const SoakWorld &world) {
    QStringList out;
    for (const vireon::ListRow &row : world.rows())
        out.append(row.title);
    return out;
}

} // namespace

// Home folder and titles are taken over once, here. The world's rows must therefore exist already
// (SoakWorld::makeTracks); a song added later would be reported as a stray request.
LyricsSide::LyricsSide(const SoakWorld &world) : m_home(world.home()), m_server(Titles(world)) {}

bool LyricsSide::start() {
    if (!m_dir.isValid())
        return m_why = QStringLiteral("no folder for the settings file"), false;
    // Listening comes before writing the settings, because the port in the address is not known
    // until then.
    if (!m_server.listen())
        return m_why = QStringLiteral("the lyric server: ") + m_server.errorString(), false;
    m_config = m_dir.filePath(QStringLiteral("vireon.conf"));
    // The file is closed, and its text flushed, when conf goes out of scope on return, so the
    // player finds it complete if started afterwards.
    QFile conf(m_config);
    if (!conf.open(QIODevice::WriteOnly) ||
        conf.write(QStringLiteral("[hosts]\nlyrics = %1\n").arg(m_server.host()).toUtf8()) < 0)
        return m_why = m_config + QStringLiteral(": cannot write"), false;
    return true;
}

QStringList LyricsSide::playerArguments() const { return {QStringLiteral("--config"), m_config}; }

bool LyricsSide::playerStarted() {
    // The label sits at (48, 29) px in the main window, about 24 x 15 px large.
    if (vireon::test::ClickUntilShown(QStringLiteral("Vireon ver1.0"), {58, 36}, QStringLiteral("歌词")))
        return true;
    return m_why = QStringLiteral("the lyrics window did not show after clicking \"歌词\""), false;
}

QString LyricsSide::figures() const {
    using Turn = LyricServer::Turn;
    // The held figure counts searches while the one let go counts connections. A held search that
    // is sent again adds a connection but no search, so the second figure may be the larger.
    return QStringLiteral("lyrics: %1 searches answered, %2 HTTP errors, %3 held open (%4 let go), %5 "
                          "closed unanswered, %6 sent again; %7 LRC files sent")
        .arg(m_server.searches(Turn::Answer))
        .arg(m_server.searches(Turn::Error))
        .arg(m_server.searches(Turn::Hold))
        .arg(m_server.released())
        .arg(m_server.searches(Turn::Close))
        .arg(m_server.retries())
        .arg(m_server.lrcSent().size());
}

QString LyricsSide::problems() const {
    using Turn = LyricServer::Turn;
    // Problems are gathered instead of stopping at the first, so one run reports them together.
    QStringList out;
    const struct {
        Turn turn;
        const char *what;
    } kinds[] = {{Turn::Answer, "answered"},
                 {Turn::Error, "failed with an HTTP error"},
                 {Turn::Hold, "never answered"},
                 {Turn::Close, "closed unanswered"}};
    for (const auto &kind : kinds)
        if (m_server.searches(kind.turn) == 0)
            out << QStringLiteral("no search was %1").arg(QLatin1StringView(kind.what));
    if (!m_server.strays().isEmpty())
        out << QStringLiteral("%1 requests the player should not have made, first: %2")
                   .arg(m_server.strays().size())
                   .arg(m_server.strays().constFirst());
    // Lingering is judged as further rows start; with none after the first hold, a count of zero
    // would prove nothing.
    if (m_server.held() > 0 && m_server.rowsAfterFirstHold() == 0)
        out << QStringLiteral("no row started after a never-answered search");
    if (m_server.lingering() > 0)
        out << QStringLiteral("%1 never-answered searches stayed open over several new rows")
                   .arg(m_server.lingering());

    // The Lrc folder holds the files sent, each whole, and nothing else (no
    // cut-off or temporary file of a dropped download).
    const QDir lrc(m_home + QStringLiteral("/Lrc"));
    // Hidden files are listed as well, so a leftover whose name starts with a dot is found.
    const QStringList files = lrc.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.isEmpty())
        out << QStringLiteral("no downloaded lyrics in ") + lrc.path();
    for (const QString &name : files) {
        QString title = name;
        // "Soak 003.lrc" becomes "Soak 003", the key in lrcSent(). That the four characters really
        // were the suffix is checked below.
        title.chop(4);
        QFile f(lrc.filePath(name));
        const auto sent = m_server.lrcSent().constFind(title);
        // This test comes first because sent may be dereferenced only when the title was found.
        if (!name.endsWith(QStringLiteral(".lrc")) || sent == m_server.lrcSent().cend())
            out << QStringLiteral("%1 was never sent").arg(name);
        else if (!f.open(QIODevice::ReadOnly) || f.readAll() != *sent)
            out << QStringLiteral("%1 is not the file sent").arg(name);
    }
    // The pattern asks for at least one character after "LRC.html", so the plain name is accepted
    // and longer ones are reported.
    for (const QString &name :
         QDir(m_home).entryList({QStringLiteral("LRC.html?*")}, QDir::Files | QDir::Hidden))
        out << QStringLiteral("%1 left behind").arg(name);
    return out.join(QStringLiteral("; "));
}
