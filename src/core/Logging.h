#pragma once

#include <QLoggingCategory>

// One logging category per area, so a user can turn on or off what one part
// of the program says (QT_LOGGING_RULES="vireon.player.debug=true"). Every
// category says info and above unless told otherwise: debug lines are for
// whoever asks for them.
namespace vireon {
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcMain)
Q_DECLARE_LOGGING_CATEGORY(lcPlayback)
Q_DECLARE_LOGGING_CATEGORY(lcPlaylist)
Q_DECLARE_LOGGING_CATEGORY(lcLyrics)
Q_DECLARE_LOGGING_CATEGORY(lcLibrary)
Q_DECLARE_LOGGING_CATEGORY(lcSkin)
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
} // namespace vireon
