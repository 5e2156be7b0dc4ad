// SPDX-License-Identifier: GPL-3.0-or-later
// Real pointer events into the player's windows, through xdotool, on the
// test's own X server (tests/own-display).
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

namespace vireon::test {

// One xdotool command's output; a null array when it failed or took over
// timeoutMs (a --sync search that never finds its window).
inline QByteArray Xdo(const QStringList &args, int timeoutMs = 10000) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return QByteArray();
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput() + ""; // not null when it printed nothing
}

inline bool WindowShown(const QString &title) {
    return !Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                 QStringLiteral("^%1$").arg(title)})
                .trimmed()
                .isEmpty();
}

// A left click at `at` px in the window titled `windowTitle` (waited for up to
// 30 s), made again up to three times until a window titled `shownTitle`
// shows: a window still busy starting may miss a click, and a click toggles,
// so only while nothing has shown.
inline bool ClickUntilShown(const QString &windowTitle, QPoint at, const QString &shownTitle) {
    const QByteArray id =
        Xdo({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--name"), QStringLiteral("^%1$").arg(windowTitle)},
            30000)
            .trimmed()
            .split('\n')
            .value(0);
    if (id.isEmpty())
        return false;
    const QString shell = QString::fromLatin1(
        Xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(id)}));
    static const QRegularExpression xy(QStringLiteral("X=(-?\\d+)\\s+Y=(-?\\d+)"));
    const QRegularExpressionMatch origin = xy.match(shell);
    if (!origin.hasMatch())
        return false;
    const QString x = QString::number(origin.captured(1).toInt() + at.x());
    const QString y = QString::number(origin.captured(2).toInt() + at.y());
    for (int attempt = 0; attempt < 3; ++attempt) {
        Xdo({QStringLiteral("mousemove"), x, y, QStringLiteral("click"), QStringLiteral("1")});
        if (QTest::qWaitFor([&] { return WindowShown(shownTitle); }, 5000))
            return true;
    }
    return false;
}

} // namespace vireon::test
