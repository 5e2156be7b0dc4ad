#include "core/Logging.h"

namespace vireon {
Q_LOGGING_CATEGORY(lcApp, "vireon.app")
Q_LOGGING_CATEGORY(lcMain, "vireon.main")
Q_LOGGING_CATEGORY(lcPlayback, "vireon.playback")
Q_LOGGING_CATEGORY(lcPlaylist, "vireon.playlist")
Q_LOGGING_CATEGORY(lcLyrics, "vireon.lyrics")
Q_LOGGING_CATEGORY(lcLibrary, "vireon.library")
Q_LOGGING_CATEGORY(lcSkin, "vireon.skin")
Q_LOGGING_CATEGORY(lcDesktop, "vireon.desktop")
} // namespace vireon
