#pragma once

#include <QLoggingCategory>

namespace vireon {

// Start-up and the session: command line, program home, single instance,
// termination signals.
Q_DECLARE_LOGGING_CATEGORY(lcSession)

} // namespace vireon
