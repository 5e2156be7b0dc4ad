// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace vireon {

// What other windows need of the library window.
class LibraryInterface {
public:
    virtual ~LibraryInterface() = default;
    virtual QWidget *window() = 0;
    // Shows the library's result page for text in the window (loading the
    // window first if it is not loaded yet).
    virtual void search(const QString &text) = 0;
};

} // namespace vireon
