#include "platform/player/PlayerProxy.h"

#include "core/Logging.h"
#include "platform/player/MediaText.h"

#include "platform/PlayerModule.h"
#include "platform/RuntimeModule.h"
#include "platform/player/LibraryPreload.h"
#include "platform/player/OpenState.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

#include <algorithm>

namespace vireon {

PlayerProxy::PlayerProxy(QObject *parent) : PlayerProxy(defaultModulePath(), parent) {}

PlayerProxy::PlayerProxy(const QString &modulePath, QObject *parent)
    : MediaPlayer(parent), modulePath_(modulePath) {}

PlayerProxy::~PlayerProxy() {
    // The worker posts its result to this object; once it has ended, ~QObject
    // drops that result unread.
    if (worker_.joinable())
        worker_.join();
}

QString PlayerProxy::defaultModulePath() {
    return ModuleBesideProgram(QStringLiteral("libvireon_player_audio.so"));
}

void PlayerProxy::load() {
    if (loader_ || failed_)
        return;
    loader_ = KeptModuleLoader(modulePath_);
    worker_ = std::thread([this, loader = loader_.get()] {
        // The dlopen of libmpv and its ~220 libraries is what takes long; the
        // plugin object itself must be made on the UI thread.
        QElapsedTimer clock;
        clock.start();
        const QStringList libraries = PreloadListOf(loader->metaData());
        const int preloaded = PreloadLibraries(libraries);
        const qint64 preloadMs = clock.elapsed();
        const bool loaded = loader->load();
        qCDebug(lcPlayer, "module loaded in %lld ms, %d of %lld libraries ahead of it in %lld ms",
                static_cast<long long>(clock.elapsed()), preloaded, static_cast<long long>(libraries.size()),
                static_cast<long long>(preloadMs));
        QMetaObject::invokeMethod(
            this, [this, loaded] { moduleLoaded(loaded); }, Qt::QueuedConnection);
    });
}

void PlayerProxy::moduleLoaded(bool loaded) {
    worker_.join();
    QString error;
    auto *module = loaded ? ModuleInterface<PlayerModule>(*loader_, "player", &error) : nullptr;
    if (!module)
        return fail(loaded ? error : loader_->errorString());
    QElapsedTimer clock;
    clock.start();
    MediaPlayer *player = module->createPlayer(this);
    qCDebug(lcPlayer, "player made in %lld ms", static_cast<long long>(clock.elapsed()));
    if (!player)
        return fail(QStringLiteral("the player in %1 could not start").arg(modulePath_));

    backend_ = player;
    connect(player, &MediaPlayer::OpenStateChange, this, &MediaPlayer::OpenStateChange);
    connect(player, &MediaPlayer::playStateChanged, this, &MediaPlayer::playStateChanged);
    connect(player, &MediaPlayer::queuedEntryStarted, this, &MediaPlayer::queuedEntryStarted);
    connect(player, &MediaPlayer::audioOutputError, this, &MediaPlayer::audioOutputError);
    // Settings first: they do not depend on the media, and a media the queue
    // starts should start at the volume the user set.
    if (volume_)
        player->setVolume(*volume_);
    if (mute_)
        player->setMute(*mute_);
    const std::vector<Command> queued = std::exchange(queued_, {});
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
    // Observers saw shownState_; tell them if the backend says otherwise.
    if (player->playState() != shownState_)
        Q_EMIT playStateChanged(player->playState());
    Q_EMIT backendReady();
}

void PlayerProxy::fail(const QString &reason) {
    failed_ = true;
    failure_ = reason;
    qCWarning(lcPlayer).noquote() << "the media player could not be loaded:" << reason;
    const bool playWaited = shownState_ == Transitioning;
    queued_.clear();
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
    if (state == shownState_)
        return;
    shownState_ = state;
    Q_EMIT playStateChanged(static_cast<State>(state));
}

void PlayerProxy::queue(Command command) {
    if (failed_)
        return;
    // Before the first play nothing is open: a pause, stop or seek would do
    // nothing to a fresh player, and MPRIS may send thousands of them.
    if (!loader_ && command.kind != Command::SetURL)
        return;
    // Only the last address or seek of a run matters.
    if (!queued_.empty() && queued_.back().kind == command.kind &&
        (command.kind == Command::SetURL || command.kind == Command::Seek))
        queued_.back() = command;
    else
        queued_.push_back(command);
}

QString PlayerProxy::URL() const { return backend_ ? backend_->URL() : url_; }

void PlayerProxy::setURL(const QString &url) {
    if (backend_)
        return backend_->setURL(url);
    url_ = url;
    queue({Command::SetURL, url});
}

// Before the backend is there, a requested play reads as "transitioning": a
// media is about to open. Reading "stopped" would make the playback monitor
// take it for the end of a track and move on.
MediaPlayer::State PlayerProxy::playState() const {
    return backend_ ? backend_->playState() : static_cast<State>(shownState_);
}

int PlayerProxy::openState() const { return backend_ ? backend_->openState() : openstate::Closed; }

void PlayerProxy::play() {
    if (backend_)
        return backend_->play();
    if (failed_) {
        if (!url_.isEmpty())
            announceFailure();
        return;
    }
    // Only a play of an address needs the player: the play button with
    // nothing loaded must not cost the start-up figure its 40 MiB.
    if (url_.isEmpty())
        return;
    load();
    queue({Command::Play});
    setShownState(Transitioning);
}

void PlayerProxy::pause() {
    if (backend_)
        return backend_->pause();
    queue({Command::Pause});
}

void PlayerProxy::stop() {
    if (backend_)
        return backend_->stop();
    queue({Command::Stop});
    if (!failed_)
        setShownState(Stopped);
}

double PlayerProxy::currentPosition() const { return backend_ ? backend_->currentPosition() : 0; }

void PlayerProxy::setCurrentPosition(double seconds) {
    if (backend_)
        return backend_->setCurrentPosition(seconds);
    queue({Command::Seek, {}, seconds});
}

QString PlayerProxy::currentPositionString() const {
    return backend_ ? backend_->currentPositionString() : QStringLiteral("00:00");
}

bool PlayerProxy::mute() const { return backend_ ? backend_->mute() : mute_.value_or(false); }

void PlayerProxy::setMute(bool on) {
    if (backend_)
        return backend_->setMute(on);
    mute_ = on;
}

int PlayerProxy::volume() const {
    return backend_ ? backend_->volume() : std::clamp(volume_.value_or(100), 0, 100);
}

void PlayerProxy::setVolume(int volume) {
    if (backend_)
        return backend_->setVolume(volume);
    volume_ = volume;
}

// The module's texts are shown and kept: a legacy tag it read as Latin-1 is
// given its code page here, once for every window, MPRIS and the list file.
QString PlayerProxy::mediaName() const {
    return backend_ ? PlayerText(backend_->mediaName(), textCodePage_) : QString();
}

double PlayerProxy::duration() const { return backend_ ? backend_->duration() : 0; }

QString PlayerProxy::durationString() const {
    return backend_ ? backend_->durationString() : QStringLiteral("00:00");
}

// The module's texts, as mediaName's, in the code page (see PlayerText).
QString PlayerProxy::title() const { return backend_ ? PlayerText(backend_->title(), textCodePage_) : QString(); }
QString PlayerProxy::artist() const { return backend_ ? PlayerText(backend_->artist(), textCodePage_) : QString(); }
QString PlayerProxy::album() const { return backend_ ? PlayerText(backend_->album(), textCodePage_) : QString(); }

int PlayerProxy::bufferingProgress() const { return backend_ ? backend_->bufferingProgress() : 0; }

// Before the backend is there nothing plays that an entry could follow.
bool PlayerProxy::queueNext(const QString &url) { return backend_ && backend_->queueNext(url); }

void PlayerProxy::clearQueued() {
    if (backend_)
        backend_->clearQueued();
}

QString PlayerProxy::queued() const { return backend_ ? backend_->queued() : QString(); }

QString PlayerProxy::lastError() const {
    if (backend_)
        return backend_->lastError();
    return failed_ ? QStringLiteral("the media player could not be loaded: %1").arg(failure_) : QString();
}

bool PlayerProxy::audioOutputFailed() const { return backend_ && backend_->audioOutputFailed(); }

} // namespace vireon
