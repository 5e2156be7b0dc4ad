// The entry point of the run-time module that carries libmpv, so that the
// executable starts without FFmpeg and the rest mpv brings along.
#include "platform/PlayerModule.h"
#include "platform/player/mpv/MpvPlayer.h"

#include <QObject>

namespace vireon {

class MpvPlayerModule : public QObject, public PlayerModule {
    Q_OBJECT
    // The metadata names the libraries to load ahead of this module (see
    // CMakeLists.txt).
    Q_PLUGIN_METADATA(IID VireonPlayerModule_iid FILE "MpvPlayerModule.json")
    Q_INTERFACES(vireon::PlayerModule)
public:
    MediaPlayer *createPlayer(QObject *parent) override { return MpvPlayer::create(parent); }
};

} // namespace vireon

#include "MpvPlayerModule.moc"
