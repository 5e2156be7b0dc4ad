// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Translations.h"

#include "core/Logging.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vireon {

namespace {

// Embedded by qt_add_translations (translations/CMakeLists.txt): nothing to install.
constexpr char16_t kEnglish[] = u":/i18n/vireon_en.qm";

QLocale QtLocaleFor(UiLanguage language, QStringView messagesLocale) {
    if (language == UiLanguage::English)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    const QLocale locale(messagesLocale.toString());
    return locale.language() == QLocale::Chinese ? locale : QLocale(QLocale::Chinese, QLocale::China);
}

} // namespace

void InstallTranslations(QCoreApplication &app, UiLanguage language, QStringView messagesLocale) {
    if (language == UiLanguage::English) {
        auto *own = new QTranslator(&app);
        if (own->load(QString::fromUtf16(kEnglish)))
            QCoreApplication::installTranslator(own);
        else
            qCWarning(lcApp, "the English translation is missing from the program; the texts stay Chinese");
    }
    // Qt's texts are English at the source, so only a Chinese interface
    // strictly needs them; the English file carries Qt's plural forms.
    auto *qt = new QTranslator(&app);
    if (qt->load(QtLocaleFor(language, messagesLocale), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

} // namespace vireon
