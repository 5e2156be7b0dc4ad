// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace vireon {

// "name|*.a;*.b|name|*" pairs become Qt's "name (*.a *.A *.b *.B);;name (*)".
QString QtFileFilter(const QString &filter) {
    const QStringList parts = filter.split(u'|');
    // A text without '|' holds no pattern part, so it goes to Qt unchanged, "" included.
    if (parts.size() < 2)
        return filter;
    QStringList filters;
    // Caption and patterns are taken two at a time; a last caption with no patterns after it is
    // dropped, so "a|*.x|b" gives only "a (*.x *.X)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            patterns << p;
            // The upper-case form is added only where it differs: "*.m3u" gives "*.m3u *.M3U",
            // while "*" is listed once.
            if (p.toUpper() != p)
                patterns << p.toUpper();
        }
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

QString QtDialogs::getOpenFileName(QWidget *parent, const QString &title, const QString &filter) {
    return QFileDialog::getOpenFileName(parent, title, QString(), QtFileFilter(filter));
}

QString QtDialogs::getText(QWidget *parent, const QString &title, const QString &prompt) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, QString(), &ok);
    // OK on an empty field and a cancel both come back as "", so a caller cannot tell them apart.
    return ok ? text : QString();
}

void QtDialogs::message(QWidget *parent, const QString &text) {
    QMessageBox::warning(parent, QStringLiteral("Vireon"), text);
}

QString QtDialogs::BrowseForFolder(QWidget *owner, const QString &title) {
    return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
}

QString QtDialogs::getSaveFileName(QWidget *parent, const QString &title, const QString &filter,
                                   const QString &defaultSuffix) {
    // A dialog object rather than the static call, since the default suffix has to be set on it.
    QFileDialog dialog(parent, title, QString(), QtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user type the name of a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void QtDialogs::inform(QWidget *parent, const QString &text) {
    QMessageBox::information(parent, QStringLiteral("Vireon"), text);
}

bool DesktopShell::openUrl(const QString &address) {
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace vireon
