// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace vireon {

// Dialogs for tests: each kind of dialog answers from its own queue ("" once
// a queue is empty, as a cancel does), and every dialog asked is logged.
class ScriptedDialogs : public Dialogs {
public:
    struct Asked {
        QString kind; // "open", "text", "folder", "save", "message", "inform"
        QString title;
        QString text; // prompt, filter or message
    };

    QQueue<QString> openAnswers, textAnswers, folderAnswers, saveAnswers;
    QList<Asked> asked;

    QString getOpenFileName(QWidget *parent, const QString &title, const QString &filter) override;
    QString getText(QWidget *parent, const QString &title, const QString &prompt) override;
    void message(QWidget *parent, const QString &text) override;
    QString BrowseForFolder(QWidget *owner, const QString &title) override;
    QString getSaveFileName(QWidget *parent, const QString &title, const QString &filter,
                            const QString &defaultSuffix) override;
    void inform(QWidget *parent, const QString &text) override;

    // The kinds asked, in order.
    QStringList kinds() const;
};

} // namespace vireon
