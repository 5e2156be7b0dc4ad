// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A lyric search service on 127.0.0.1 for the soak. The player's searches
// get, in turn: a result page whose link leads to an LRC file here, an HTTP
// error, no answer at all (the connection is held open), and a connection
// closed without a word. A search sent again at once for the same song (the
// network stack's retry after a closed connection) gets the same turn.
class LyricServer : public QObject {
public:
    enum class Turn { Answer, Error, Hold, Close };
    static constexpr int kTurns = 4;

    // titles: the rows' titles, the only songs the player should ask for.
    explicit LyricServer(QStringList titles, QObject *parent = nullptr);
    ~LyricServer() override;

    bool listen(); // 127.0.0.1, a free port
    QString errorString() const { return m_server.errorString(); }
    // host:port, as the settings file names the service.
    QString host() const;

    // The LRC file served for a title.
    static QByteArray LrcFor(const QString &title);

    // A new row started playing: a held connection the player has not let go
    // of over a few new rows is counted as lingering.
    void rowStarted();

    int searches(Turn turn) const { return m_searches[int(turn)]; }
    int retries() const { return m_retries; }
    // Held connections that stayed open over several new rows.
    int lingering() const { return m_lingering; }
    // The held connections so far, and those the player has let go of.
    int held() const { return int(m_held.size()); }
    int released() const;
    // Rows started after the first held connection.
    int rowsAfterFirstHold() const { return m_rowsAfterFirstHold; }
    // Title -> LRC bytes of every LRC file sent.
    const QHash<QString, QByteArray> &lrcSent() const { return m_lrcSent; }
    // Requests that were neither a search for a row's title nor a link of ours.
    const QStringList &strays() const { return m_strays; }

private:
    struct Held {
        int rowsSince = 0;
        bool released = false;
        bool lingered = false;
    };

    void accept();
    void read(QTcpSocket *socket);
    void search(QTcpSocket *socket, const QByteArray &target);
    void lrcFile(QTcpSocket *socket, const QByteArray &path);
    void stray(QTcpSocket *socket, const QString &what);
    static void send(QTcpSocket *socket, int status, const QByteArray &type, const QByteArray &body);

    QStringList m_titles;
    QTcpServer m_server;
    int m_searches[kTurns] = {};
    int m_retries = 0;
    int m_next = 0; // the turn of the next new search
    QString m_lastWord;
    Turn m_lastTurn = Turn::Answer;
    QList<Held> m_held;
    int m_lingering = 0;
    int m_rowsAfterFirstHold = 0;
    QHash<QString, QByteArray> m_lrcSent;
    QStringList m_strays;
};
