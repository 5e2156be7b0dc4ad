// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/SearchBox.h"

#include "library/LibraryInterface.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace vireon {

namespace {

// A key that types or erases text; arrows, Tab, shortcuts and the like leave
// the prompt in place.
bool ReplacesPrompt(const QKeyEvent &key) {
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

SearchBox::SearchBox(QLineEdit *searchBox, LibraryInterface &library)
    : QObject(searchBox), m_searchBox(searchBox), m_library(library) {
    m_searchBox->setFrame(false);
    QPalette pal = m_searchBox->palette();
    pal.setColor(QPalette::Base, QColor(191, 221, 245));
    pal.setColor(QPalette::Text, QColor(0x80, 0x80, 0x80));
    m_searchBox->setPalette(pal);
    if (m_searchBox->text().isEmpty())
        m_searchBox->setText(prompt());
    m_searchBox->installEventFilter(this);
}

QString SearchBox::prompt() { return tr("输入歌名、歌手..."); }

bool SearchBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_searchBox)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_library.search(m_searchBox->text()); // whatever it holds, the prompt too
        else if (m_searchBox->text() == prompt() && ReplacesPrompt(*keyEvent))
            m_searchBox->clear(); // the box reached by keyboard: what is typed replaces the prompt
        break;
    }
    case QEvent::ShortcutOverride: {
        // The box has the keys from the start, but nobody typed yet: Space
        // and the arrows stay the player's, not a space before the prompt.
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        if (m_searchBox->text() == prompt() && keyEvent->modifiers() == Qt::NoModifier &&
            (key == Qt::Key_Space || key == Qt::Key_Left || key == Qt::Key_Right)) {
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::InputMethod:
        // Chinese is typed through an input method, whose text comes this way.
        if (m_searchBox->text() == prompt()) {
            const auto *input = static_cast<QInputMethodEvent *>(event);
            if (!input->commitString().isEmpty() || !input->preeditString().isEmpty())
                m_searchBox->clear();
        }
        break;
    case QEvent::MouseButtonPress:
        // Only the left button alone clears the prompt for typing.
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::LeftButton && m_searchBox->text() == prompt())
            m_searchBox->clear();
        break;
    case QEvent::FocusOut:
        if (m_searchBox->text().isEmpty())
            m_searchBox->setText(prompt());
        break;
    default:
        break;
    }
    return false;
}

} // namespace vireon
