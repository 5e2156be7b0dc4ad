// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>
#include <ostream>

namespace vireon {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    ~ScopedEnv() {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }
    void set(const char *name, const QString &value) {
        remember(name);
        qputenv(name, value.toUtf8());
    }
    void unset(const char *name) {
        remember(name);
        qunsetenv(name);
    }

private:
    void remember(const char *name) {
        if (!m_saved.contains(name))
            m_saved.insert(name,
                           qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    QHash<QByteArray, std::optional<QByteArray>> m_saved;
};

class ScopedCwd {
public:
    ~ScopedCwd() {
        if (!m_saved.isEmpty())
            QDir::setCurrent(m_saved);
    }
    void enter(const QString &dir) {
        if (m_saved.isEmpty())
            m_saved = QDir::currentPath();
        QDir::setCurrent(dir);
    }

private:
    QString m_saved;
};

// Collects what the code under test reports with qWarning.
class WarningCapture {
public:
    WarningCapture() {
        lines().clear();
        m_previous = qInstallMessageHandler(&WarningCapture::handle);
    }
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    QString text() const { return lines().join(u'\n'); }
    static QStringList &lines() {
        static QStringList collected;
        return collected;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtWarningMsg)
            lines() << message;
    }
    QtMessageHandler m_previous;
};

// Runs the event loop until the process ends (or a generous guard passes,
// so a broken run fails instead of hanging the suite).
inline bool WaitWithEvents(QProcess &process, int guardMs = 30000) {
    if (process.state() == QProcess::NotRunning)
        return true;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(guardMs, &loop, &QEventLoop::quit);
    loop.exec();
    return process.state() == QProcess::NotRunning;
}

// Runs the event loop until done() holds or the guard passes.
template <typename Done> bool SpinUntil(Done done, int guardMs = 30000) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(guardMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

} // namespace vireon
