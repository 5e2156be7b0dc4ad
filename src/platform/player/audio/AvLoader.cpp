// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/audio/AvLoader.h"

#include "core/CodeFolder.h"
#include "core/Logging.h"

#include <QFile>

#include <dlfcn.h>
#include <mutex>

namespace vireon::audio {

namespace {

using OpenFunction = Decoder *(*)(const QByteArray *, ByteSource *, const std::atomic_bool *, QString *);

struct AvModule {
    OpenFunction open = nullptr;
    QString error;
};

// Set only inside the one-time load, so asking whether the module is there reads this flag and
// never causes the load itself.
std::atomic_bool g_loaded{false};

const AvModule &Module() {
    static AvModule module;
    static std::once_flag once;
    // The first caller loads while others arriving meanwhile wait, then all share the one result.
    // A failed load is kept too: later calls get the same error and dlopen is not tried again.
    std::call_once(once, [] {
        const QByteArray path =
            // The libav module is this module's neighbour.
            QFile::encodeName(FolderOfCode(reinterpret_cast<const void *>(&Module)) +
                              QStringLiteral("/libvireon_player_audio_av.so"));
        // Never unloaded: decoders it made may outlive any one use.
        void *handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle) {
            module.error = QString::fromLocal8Bit(dlerror());
            qCWarning(lcAudio).noquote() << "the libav decoders could not be loaded:" << module.error;
            return;
        }
        module.open = reinterpret_cast<OpenFunction>(dlsym(handle, "vireon_audio_open_av"));
        if (!module.open)
            module.error = QStringLiteral("%1 has no decoder").arg(QFile::decodeName(path));
        g_loaded = module.open != nullptr;
    });
    return module;
}

} // namespace

std::unique_ptr<Decoder> OpenAvDecoder(const QByteArray &url, std::unique_ptr<ByteSource> source,
                                       const std::atomic_bool *cancel, QString *error) {
    const AvModule &module = Module();
    if (!module.open) {
        *error = module.error;
        // source has not been released yet, so it is destroyed on return.
        return nullptr;
    }
    // The entry point takes plain pointers: release() gives up the source here, null when none was
    // given, and the decoder that comes back is owned from here on.
    return std::unique_ptr<Decoder>(module.open(&url, source.release(), cancel, error));
}

bool AvModuleLoaded() { return g_loaded; }

} // namespace vireon::audio
