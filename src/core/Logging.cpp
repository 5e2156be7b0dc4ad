/*
 * Defines the category objects the header declares. The name given here is what a filter rule
 * matches, so renaming a category silently disables the rules users have set for it.
 */
#include "core/Logging.h"

namespace vireon {
Q_LOGGING_CATEGORY(lcApp, "vireon.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMain, "vireon.main", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayback, "vireon.playback", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlaylist, "vireon.playlist", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLyrics, "vireon.lyrics", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLibrary, "vireon.library", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSkin, "vireon.skin", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDesktop, "vireon.desktop", QtInfoMsg)
} // namespace vireon
