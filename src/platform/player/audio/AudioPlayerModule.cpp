// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the run-time module that carries the playback engine
// (libmpg123, libFLAC, libvorbisfile, libopusfile, libpulse; libav only in
// the module beside it, loaded when a media needs it).
#include "platform/PlayerModule.h"
#include "platform/player/audio/AudioPlayer.h"

#include <QObject>

namespace vireon::audio {

class AudioPlayerModule : public QObject, public PlayerModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VireonPlayerModule_iid)
    Q_INTERFACES(vireon::PlayerModule)
public:
    MediaPlayer *createPlayer(const PlayerOptions &options, QObject *parent) override {
        return new AudioPlayer(options, parent);
    }
};

} // namespace vireon::audio

#include "AudioPlayerModule.moc"
