// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QObject>
#include <QString>

#include <memory>
#include <thread>

class QPluginLoader;

namespace vireon {

class BrowserModule;

// Loads the browser module from beside the executable the first time a
// browser is wanted (Qt WebEngine costs every start ~80 ms and 85 MiB when
// linked), on a worker thread, and never unloads it. Before loading it sets
// what Qt WebEngine needs here: software compositing and no GPU process (no
// shared GL context is made at start-up), and, only when running as root,
// no sandbox (Chromium's zygote ends the process otherwise).
class BrowserLoader : public QObject {
    Q_OBJECT
public:
    explicit BrowserLoader(QObject *parent = nullptr);
    // modulePath: another module (tests use the fake one).
    explicit BrowserLoader(const QString &modulePath, QObject *parent = nullptr);
    ~BrowserLoader() override;

    static QString defaultModulePath();

    // Begins loading: ready() or failed() follows, from the event loop.
    // Later calls do nothing; module() tells what came of the first.
    void load();
    // The module once ready() was emitted, else nullptr.
    BrowserModule *module() const { return m_module; }
    bool hasFailed() const { return m_failed; }
    // Not there at all: the package that holds it is not installed.
    bool moduleMissing() const { return !QFile::exists(m_modulePath); }
    QString errorString() const { return m_error; }

    // The environment of the browser processes; load() calls it.
    static void PrepareEnvironment();

Q_SIGNALS:
    void ready(BrowserModule *module);
    void failed(const QString &reason);

private:
    void loaded(bool ok);

    QString m_modulePath;
    std::unique_ptr<QPluginLoader> m_loader;
    std::thread m_worker;
    BrowserModule *m_module = nullptr;
    bool m_failed = false;
    QString m_error;
};

} // namespace vireon
