// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/ScriptedDialogs.h"

namespace vireon {

namespace {

// Stands in for the user: each call notes its kind, title and text in one shared log, then takes
// the oldest answer from the queue of its kind, without showing anything. Answers must be queued
// before the code under test asks, since an empty queue answers at once with an empty string. The
// two notices take no answer and are logged with an empty title.
QString Next(QQueue<QString> &answers) { return answers.isEmpty() ? QString() : answers.dequeue(); }

} // namespace

QString ScriptedDialogs::getOpenFileName(QWidget *, const QString &title, const QString &filter) {
    asked.append({QStringLiteral("open"), title, filter});
    return Next(openAnswers);
}

QString ScriptedDialogs::getText(QWidget *, const QString &title, const QString &prompt) {
    asked.append({QStringLiteral("text"), title, prompt});
    return Next(textAnswers);
}

void ScriptedDialogs::message(QWidget *, const QString &text) {
    asked.append({QStringLiteral("message"), QString(), text});
}

QString ScriptedDialogs::BrowseForFolder(QWidget *, const QString &title) {
    asked.append({QStringLiteral("folder"), title, QString()});
    return Next(folderAnswers);
}

QString ScriptedDialogs::getSaveFileName(QWidget *, const QString &title, const QString &filter,
                                         const QString &) {
    // The default suffix is neither logged nor added: the scripted name comes back just as the
    // test queued it.
    asked.append({QStringLiteral("save"), title, filter});
    return Next(saveAnswers);
}

void ScriptedDialogs::inform(QWidget *, const QString &text) {
    asked.append({QStringLiteral("inform"), QString(), text});
}

QStringList ScriptedDialogs::kinds() const {
    QStringList out;
    for (const Asked &a : asked)
        out << a.kind;
    return out;
}

} // namespace vireon
