// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCoreApplication;

namespace vireon {

// The command's texts are English at the source. Under a Chinese locale, and
// under the C/POSIX one, it speaks Chinese, as the player does
// (core/UiLanguage.h); the command reads no settings file, so the locale
// alone decides.

// source (a QT_TRANSLATE_NOOP("vireon-cli", ...)) in that language. Needs no
// application object: `info` runs over thousands of files without one.
QString CliText(const char *source);

// Installs, on app, Qt's own texts of that language: QCommandLineParser's
// "Usage:", "Options:" and its complaints.
void InstallQtTexts(QCoreApplication &app);

} // namespace vireon
