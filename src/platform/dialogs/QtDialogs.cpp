#include "platform/dialogs/Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace vireon {

QString QtFileFilter(const QString &filter) {
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0)
        return filter;
    QStringList patterns;
    for (const QString &p : filter.mid(bar + 1).split(u';', Qt::SkipEmptyParts)) {
        patterns << p;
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

bool DesktopShell::openUrl(const QString &address) {
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace vireon
