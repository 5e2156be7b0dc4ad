// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vireon {

// The language of the user interface. The Chinese texts are the program's
// own wording and the source texts of its translations; English is the one
// translation.
enum class UiLanguage { Chinese, English };

// The language a locale name ("zh_TW.UTF-8", "en_GB", "de_DE@euro") reads:
// Chinese for any zh locale, English for any other language. The C and POSIX
// locales (C.UTF-8 too), and an empty name, keep Chinese: the program's own
// default, as they keep its code page (LocaleCodePageName).
UiLanguage LocaleUiLanguage(QStringView localeName);

// The [ui] language= setting: "zh" or a zh locale name ("zh_CN") is Chinese,
// "en" or an en locale name is English, in any letter case; empty, or any
// other value, leaves the choice to the locale (nullopt).
std::optional<UiLanguage> SettingUiLanguage(QStringView value);

// The setting when it names a language, else the locale's.
UiLanguage ChooseUiLanguage(QStringView setting, QStringView messagesLocale);

// The locale that sets the language of messages, as the C library takes it:
// LC_ALL, else LC_MESSAGES, else LANG (the first one set and not empty); ""
// when none is.
QString MessagesLocaleName();

} // namespace vireon
