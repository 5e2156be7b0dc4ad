// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "platform/MediaPlayer.h"
#include "platform/PlayerModule.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QPluginLoader;

namespace vireon {

// The media player the windows hold. The real backend lives in a run-time
// module (its decoder and sound server libraries would cost the start-up, and
// keep memory resident in a player that has not played), which the first play of
// an address loads: the library on a worker thread, the player then on this
// thread. Until it is there, commands are queued and applied in order once
// it is; queries get neutral answers. If the module cannot be loaded, the
// player stays in the ready state (10), the state of a media that failed to
// open, and the reason is printed on stderr once.
class PlayerProxy final : public MediaPlayer {
    Q_OBJECT
public:
    // Loads the module beside the executable (defaultModulePath()).
    explicit PlayerProxy(QObject *parent = nullptr);
    // Loads the module at modulePath (tests use other modules).
    explicit PlayerProxy(const QString &modulePath, QObject *parent = nullptr);
    ~PlayerProxy() override;

    static QString defaultModulePath();

    // What the player made from the module plays with; takes effect only
    // before load().
    void setOptions(const PlayerOptions &options) { m_options = options; }
    const PlayerOptions &options() const { return m_options; }

    // Begins loading the module; later calls do nothing. The first play of
    // an address calls it; tests and benchmarks may call it ahead.
    void load();
    void prepare() override { load(); }
    // load() has been called (by a play or ahead).
    bool loadRequested() const { return m_loader != nullptr || m_failed; }
    // The code page the texts the module reports are taken back into (see
    // PlayerText); GB18030 until set.
    void setTextCodePage(const CodePage &codePage) { m_textCodePage = codePage; }
    // The backend, or nullptr until backendReady().
    MediaPlayer *backend() const { return m_backend; }

    QString URL() const override;
    void setURL(const QString &url) override;
    State playState() const override;
    int openState() const override;
    void play() override;
    void pause() override;
    void stop() override;
    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    QString currentPositionString() const override;
    bool mute() const override;
    void setMute(bool on) override;
    int volume() const override;
    void setVolume(int volume) override;
    QString mediaName() const override;
    double duration() const override;
    QString durationString() const override;
    QString title() const override;
    QString artist() const override;
    QString album() const override;
    int bufferingProgress() const override;
    bool queueNext(const QString &url) override;
    void clearQueued() override;
    QString queued() const override;
    QString lastError() const override;
    bool audioOutputFailed() const override;
    QString streamTitle() const override;

Q_SIGNALS:
    // The backend is there and every queued command has been applied to it.
    void backendReady();

private:
    struct Command {
        enum Kind { SetURL, Play, Pause, Stop, Seek } kind;
        QString url = {};
        double seconds = 0;
    };
    void queue(Command command);
    void moduleLoaded(bool loaded);
    void fail(const QString &reason);
    void setShownState(int state);
    void announceFailure();

    QString m_modulePath;
    PlayerOptions m_options;
    std::unique_ptr<QPluginLoader> m_loader;
    std::thread m_worker;
    QPointer<MediaPlayer> m_backend;
    bool m_failed = false;
    QString m_failure; // why the module could not be loaded

    // While the backend is not there.
    std::vector<Command> m_queued;
    QString m_url;
    std::optional<bool> m_mute;
    std::optional<int> m_volume;
    int m_shownState = Stopped;
    CodePage m_textCodePage;
};

} // namespace vireon
