/*
 * Defines the session code's log category, with debug messages off by default.
 */
#include "platform/session/SessionLog.h"

namespace vireon {

Q_LOGGING_CATEGORY(lcSession, "vireon.session", QtInfoMsg)

} // namespace vireon
