// The engine's one logging category, for the module and the fuzz target.
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAudio, "vireon.player.audio", QtInfoMsg)
