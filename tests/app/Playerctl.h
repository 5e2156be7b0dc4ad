#pragma once

// playerctl as a user runs it against the player in this process.

#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QThread>

// playerctl's output for args, trimmed. It blocks on the bus while it waits
// for our answer, so it runs on a thread and the event loop runs alongside.
inline QString AskPlayerctl(const QStringList &args) {
    QString out;
    QThread *t = QThread::create([&] {
        QProcess p;
        p.start(QStringLiteral("playerctl"),
                QStringList{QStringLiteral("-p"), QStringLiteral("vireon")} + args);
        p.waitForFinished(10000);
        out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    });
    t->start();
    // A playerctl that hangs is ended by its own 10 s wait; the thread then ends.
    (void)QTest::qWaitFor([&] { return t->isFinished(); }, 15000);
    t->wait();
    delete t;
    return out;
}
