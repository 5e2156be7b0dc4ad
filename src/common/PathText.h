#pragma once

#include <QString>

namespace vireon {

// A text that begins with a URL scheme ("http://", "mms://", ...): a network
// address, with no local folder part.
bool HasScheme(const QString &text);

} // namespace vireon
