// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/UiLanguage.h"

#include "core/LocaleName.h"

namespace vireon {

namespace {

// "zh_TW.UTF-8" -> "zh"; "C.UTF-8" -> "c"; "de_DE@euro" -> "de".
QString LanguagePart(QStringView localeName) {
    qsizetype end = 0;
    // Stops at the first character that is no letter, so "_", "." and "@" all end the language
    // part.
    while (end < localeName.size() && localeName.at(end).isLetter())
        ++end;
    return localeName.left(end).toString().toLower();
}

} // namespace

UiLanguage LocaleUiLanguage(QStringView localeName) {
    const QString language = LanguagePart(localeName);
    // Compared as whole words: "zho" is not "zh" and gives English.
    if (language.isEmpty() || language == u"c" || language == u"posix" || language == u"zh")
        return UiLanguage::Chinese;
    return UiLanguage::English;
}

std::optional<UiLanguage> SettingUiLanguage(QStringView value) {
    // Trimmed first, since a leading blank would end the letter run at once and leave an empty
    // language.
    const QString language = LanguagePart(value.trimmed());
    if (language == u"zh")
        return UiLanguage::Chinese;
    if (language == u"en")
        return UiLanguage::English;
    return std::nullopt;
}

UiLanguage ChooseUiLanguage(QStringView setting, QStringView messagesLocale) {
    // An unrecognised setting gives nullopt, which is what lets the locale decide.
    return SettingUiLanguage(setting).value_or(LocaleUiLanguage(messagesLocale));
}

QString MessagesLocaleName() { return CategoryLocaleName("LC_MESSAGES"); }

} // namespace vireon
