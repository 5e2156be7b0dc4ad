// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Logging.h"

namespace vireon {
// Defines the categories that Logging.h declares. QtInfoMsg is the lowest level enabled by
// default, so debug lines need a logging rule. Rules match the full name: one for "vireon.player"
// alone does not reach "vireon.player.audio", which needs its own rule or a wildcard such as
// "vireon.player*".
Q_LOGGING_CATEGORY(lcApp, "vireon.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMain, "vireon.main", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayback, "vireon.playback", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlaylist, "vireon.playlist", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLyrics, "vireon.lyrics", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLibrary, "vireon.library", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSkin, "vireon.skin", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDesktop, "vireon.desktop", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTray, "vireon.tray", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSession, "vireon.session", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayer, "vireon.player", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAudio, "vireon.player.audio", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBrowser, "vireon.browser", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWebEngine, "vireon.browser.webengine", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDownload, "vireon.download", QtInfoMsg)
} // namespace vireon
