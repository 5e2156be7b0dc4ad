// SPDX-License-Identifier: GPL-3.0-or-later
// A run-time player module around FakeMediaPlayer, for tests of the loading.
#include "FakeMediaPlayer.h"
#include "platform/PlayerModule.h"

namespace vireon {

class FakePlayerModule : public QObject, public PlayerModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VireonPlayerModule_iid)
    Q_INTERFACES(vireon::PlayerModule)
public:
    MediaPlayer *createPlayer(const PlayerOptions &, QObject *parent) override {
        return new FakeMediaPlayer(parent);
    }
};

} // namespace vireon

#include "FakePlayerModule.moc"
