// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/PlayerProxy.h"

#include "core/Logging.h"
#include "platform/player/MediaText.h"

#include "platform/RuntimeModule.h"
#include "platform/player/OpenState.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

#include <algorithm>

namespace vireon {

PlayerProxy::PlayerProxy(QObject *parent) : PlayerProxy(defaultModulePath(), parent) {}

PlayerProxy::PlayerProxy(const QString &modulePath, QObject *parent)
    : MediaPlayer(parent), m_modulePath(modulePath) {}

PlayerProxy::~PlayerProxy() {
    // The worker posts its result to this object; once it has ended, ~QObject
    // drops that result unread.
    if (m_worker.joinable())
        m_worker.join();
}

QString PlayerProxy::defaultModulePath() {
    return ModuleBesideProgram(QStringLiteral("libvireon_player_audio.so"));
}

void PlayerProxy::load() {
    if (m_loader || m_failed)
        return;
    m_loader = KeptModuleLoader(m_modulePath);
    m_worker = std::thread([this, loader = m_loader.get()] {
        // The dlopen of the module and its libraries is what takes long; the
        // plugin object itself must be made on the UI thread.
        QElapsedTimer clock;
        clock.start();
        const bool loaded = loader->load();
        qCDebug(lcPlayer, "module loaded in %lld ms", static_cast<long long>(clock.elapsed()));
        QMetaObject::invokeMethod(
            this, [this, loaded] { moduleLoaded(loaded); }, Qt::QueuedConnection);
    });
}

void PlayerProxy::moduleLoaded(bool loaded) {
    m_worker.join();
    QString error;
    auto *module = loaded ? ModuleInterface<PlayerModule>(*m_loader, "player", &error) : nullptr;
    if (!module)
        return fail(loaded ? error : m_loader->errorString());
    QElapsedTimer clock;
    clock.start();
    MediaPlayer *player = module->createPlayer(m_options, this);
    qCDebug(lcPlayer, "player made in %lld ms", static_cast<long long>(clock.elapsed()));
    if (!player)
        return fail(QStringLiteral("the player in %1 could not start").arg(m_modulePath));

    m_backend = player;
    connect(player, &MediaPlayer::OpenStateChange, this, &MediaPlayer::OpenStateChange);
    connect(player, &MediaPlayer::playStateChanged, this, &MediaPlayer::playStateChanged);
    connect(player, &MediaPlayer::queuedEntryStarted, this, &MediaPlayer::queuedEntryStarted);
    connect(player, &MediaPlayer::audioOutputError, this, &MediaPlayer::audioOutputError);
    connect(player, &MediaPlayer::streamTitleChanged, this, &MediaPlayer::streamTitleChanged);
    // Settings first: they do not depend on the media, and a media the queue
    // starts should start at the volume the user set.
    if (m_volume)
        player->setVolume(*m_volume);
    if (m_mute)
        player->setMute(*m_mute);
    const std::vector<Command> queued = std::exchange(m_queued, {});
    for (const Command &command : queued) {
        switch (command.kind) {
        case Command::SetURL:
            player->setURL(command.url);
            break;
        case Command::Play:
            player->play();
            break;
        case Command::Pause:
            player->pause();
            break;
        case Command::Stop:
            player->stop();
            break;
        case Command::Seek:
            player->setCurrentPosition(command.seconds);
            break;
        }
    }
    // Observers saw m_shownState; tell them if the backend says otherwise.
    if (player->playState() != m_shownState)
        Q_EMIT playStateChanged(player->playState());
    Q_EMIT backendReady();
}

void PlayerProxy::fail(const QString &reason) {
    m_failed = true;
    m_failure = reason;
    qCWarning(lcPlayer).noquote() << "the media player could not be loaded:" << reason;
    const bool playWaited = m_shownState == Transitioning;
    m_queued.clear();
    setShownState(Ready);
    // A play that waited for the module fails like a media that cannot open,
    // so the playback monitor marks the row and moves on.
    if (playWaited)
        Q_EMIT OpenStateChange(openstate::Closed);
}

// Every later play fails the same way, after the caller has returned, as a
// media that fails to open does.
void PlayerProxy::announceFailure() {
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT OpenStateChange(openstate::Closed); }, Qt::QueuedConnection);
}

void PlayerProxy::setShownState(int state) {
    if (state == m_shownState)
        return;
    m_shownState = state;
    Q_EMIT playStateChanged(static_cast<State>(state));
}

void PlayerProxy::queue(Command command) {
    if (m_failed)
        return;
    // Before the first play nothing is open: a pause, stop or seek would do
    // nothing to a fresh player, and MPRIS may send thousands of them.
    if (!m_loader && command.kind != Command::SetURL)
        return;
    // Only the last address or seek of a run matters.
    if (!m_queued.empty() && m_queued.back().kind == command.kind &&
        (command.kind == Command::SetURL || command.kind == Command::Seek))
        m_queued.back() = command;
    else
        m_queued.push_back(command);
}

QString PlayerProxy::URL() const { return m_backend ? m_backend->URL() : m_url; }

void PlayerProxy::setURL(const QString &url) {
    if (m_backend)
        return m_backend->setURL(url);
    m_url = url;
    queue({Command::SetURL, url});
}

// Before the backend is there, a requested play reads as "transitioning": a
// media is about to open. Reading "stopped" would make the playback monitor
// take it for the end of a track and move on.
MediaPlayer::State PlayerProxy::playState() const {
    return m_backend ? m_backend->playState() : static_cast<State>(m_shownState);
}

int PlayerProxy::openState() const { return m_backend ? m_backend->openState() : openstate::Closed; }

void PlayerProxy::play() {
    if (m_backend)
        return m_backend->play();
    if (m_failed) {
        if (!m_url.isEmpty())
            announceFailure();
        return;
    }
    // Only a play of an address needs the player: the play button with
    // nothing loaded must not cost the start-up figure its 40 MiB.
    if (m_url.isEmpty())
        return;
    load();
    queue({Command::Play});
    setShownState(Transitioning);
}

void PlayerProxy::pause() {
    if (m_backend)
        return m_backend->pause();
    queue({Command::Pause});
}

void PlayerProxy::stop() {
    if (m_backend)
        return m_backend->stop();
    queue({Command::Stop});
    if (!m_failed)
        setShownState(Stopped);
}

double PlayerProxy::currentPosition() const { return m_backend ? m_backend->currentPosition() : 0; }

void PlayerProxy::setCurrentPosition(double seconds) {
    if (m_backend)
        return m_backend->setCurrentPosition(seconds);
    queue({Command::Seek, {}, seconds});
}

QString PlayerProxy::currentPositionString() const {
    return m_backend ? m_backend->currentPositionString() : QStringLiteral("00:00");
}

bool PlayerProxy::mute() const { return m_backend ? m_backend->mute() : m_mute.value_or(false); }

void PlayerProxy::setMute(bool on) {
    if (m_backend)
        return m_backend->setMute(on);
    m_mute = on;
}

int PlayerProxy::volume() const {
    return m_backend ? m_backend->volume() : std::clamp(m_volume.value_or(100), 0, 100);
}

void PlayerProxy::setVolume(int volume) {
    if (m_backend)
        return m_backend->setVolume(volume);
    m_volume = volume;
}

// The module's texts are shown and kept: a legacy tag it read as Latin-1 is
// given its code page here, once for every window, MPRIS and the list file.
QString PlayerProxy::mediaName() const {
    return m_backend ? PlayerText(m_backend->mediaName(), m_textCodePage) : QString();
}

double PlayerProxy::duration() const { return m_backend ? m_backend->duration() : 0; }

QString PlayerProxy::durationString() const {
    return m_backend ? m_backend->durationString() : QStringLiteral("00:00");
}

// The module's texts, as mediaName's, in the code page (see PlayerText).
QString PlayerProxy::title() const {
    return m_backend ? PlayerText(m_backend->title(), m_textCodePage) : QString();
}
QString PlayerProxy::artist() const {
    return m_backend ? PlayerText(m_backend->artist(), m_textCodePage) : QString();
}
QString PlayerProxy::album() const {
    return m_backend ? PlayerText(m_backend->album(), m_textCodePage) : QString();
}

int PlayerProxy::bufferingProgress() const { return m_backend ? m_backend->bufferingProgress() : 0; }

// Before the backend is there nothing plays that an entry could follow.
bool PlayerProxy::queueNext(const QString &url) { return m_backend && m_backend->queueNext(url); }

void PlayerProxy::clearQueued() {
    if (m_backend)
        m_backend->clearQueued();
}

QString PlayerProxy::queued() const { return m_backend ? m_backend->queued() : QString(); }

QString PlayerProxy::lastError() const {
    if (m_backend)
        return m_backend->lastError();
    return m_failed ? QStringLiteral("the media player could not be loaded: %1").arg(m_failure) : QString();
}

bool PlayerProxy::audioOutputFailed() const { return m_backend && m_backend->audioOutputFailed(); }

QString PlayerProxy::streamTitle() const { return m_backend ? m_backend->streamTitle() : QString(); }

} // namespace vireon
