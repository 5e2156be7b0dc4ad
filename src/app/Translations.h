// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/UiLanguage.h"

#include <QStringView>

class QCoreApplication;

namespace vireon {

// Installs on app, as its children, the program's translation for language
// (none for Chinese: its texts are the source texts) and Qt's own texts of
// that language (the file dialog's buttons), when Debian's
// qt6-translations-l10n has them. messagesLocale picks Qt's Chinese variant
// (zh_TW, zh_HK: traditional characters; otherwise zh_CN).
void InstallTranslations(QCoreApplication &app, UiLanguage language, QStringView messagesLocale);

} // namespace vireon
