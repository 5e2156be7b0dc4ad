#pragma once

#include "core/Twips.h"

#include <QString>

class QWidget;

namespace vireon {

// The plain frame of a secondary window: the playlist window's pale blue
// family, the caption at the left of the title bar.
void PaintSecondaryFrame(QWidget &window, const QString &caption);

} // namespace vireon
