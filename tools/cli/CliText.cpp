// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliText.h"

#include "core/UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace vireon {

namespace {

// Gives the command's messages in Chinese from an embedded catalogue when the locale calls for it,
// and otherwise as written in the source.
bool Chinese() { return LocaleUiLanguage(MessagesLocaleName()) == UiLanguage::Chinese; }

// Embedded by qt_add_translations (translations/CMakeLists.txt).
std::unique_ptr<QTranslator> LoadChinese() {
    auto translator = std::make_unique<QTranslator>();
    if (!Chinese() || !translator->load(QStringLiteral(":/i18n/vireon-cli_zh_CN.qm")))
        return nullptr;
    return translator;
}

} // namespace

QString CliText(const char *source) {
    // Loaded once, on the first call, so a locale changed later has no effect here. Null means the
    // source text is used.
    static const std::unique_ptr<QTranslator> chinese = LoadChinese();
    const QString text = chinese ? chinese->translate("vireon-cli", source) : QString();
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

void InstallQtTexts(QCoreApplication &app) {
    if (!Chinese())
        return;
    auto *qt = new QTranslator(&app);
    const QLocale locale(MessagesLocaleName());
    // The C locale also counts as Chinese but names no such language, so zh_CN is asked for in its
    // place.
    if (qt->load(locale.language() == QLocale::Chinese ? locale : QLocale(QLocale::Chinese, QLocale::China),
                 QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

} // namespace vireon
