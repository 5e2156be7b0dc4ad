/*
 * Puts the program's questions to the user through Qt's modal dialogs, with file filters rewritten
 * by QtFileFilter() on the way in and a cancel handed back as an empty string.
 */
#include "platform/dialogs/Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace vireon {

QString QtFileFilter(const QString &filter) {
    // A filter without a bar goes to Qt as it is; "Lists|*.m3u;*.m3u8" becomes "Lists (*.m3u *.M3U
    // *.m3u8 *.M3U8)".
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0)
        return filter;
    QStringList patterns;
    for (const QString &p : filter.mid(bar + 1).split(u';', Qt::SkipEmptyParts)) {
        patterns << p;
        // A pattern without lower-case letters, such as "*.*", is its own upper case and is not
        // listed twice.
        if (p.toUpper() != p)
            patterns << p.toUpper();
    }
    return filter.left(bar) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

QString QtDialogs::getOpenFileName(QWidget *parent, const QString &title, const QString &filter) {
    return QFileDialog::getOpenFileName(parent, title, QString(), QtFileFilter(filter));
}

QString QtDialogs::getText(QWidget *parent, const QString &title, const QString &prompt) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, QString(), &ok);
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
    // The static QFileDialog call takes no default suffix, so a dialog object is set up by hand:
    // with "m3u8", the name "list" comes back as "list.m3u8".
    QFileDialog dialog(parent, title, QString(), QtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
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
    // An address typed without a scheme is given one here; text that makes no valid URL opens
    // nothing.
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace vireon
