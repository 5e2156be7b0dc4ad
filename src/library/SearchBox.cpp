/*
 * Turns a line edit into a search field through an event filter, keeping no flag for whether the
 * prompt is showing. The text itself is compared with the prompt: a left click clears it and
 * leaving the box empty puts it back. Enter passes the current text on to the library window.
 */
#include "library/SearchBox.h"

#include "library/LibraryWindow.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace vireon {

SearchBox::SearchBox(QLineEdit *txtKey, LibraryWindow &library)
    : QObject(txtKey), m_txtKey(txtKey), m_library(library) {
    m_txtKey->setFrame(false);
    QPalette pal = m_txtKey->palette();
    pal.setColor(QPalette::Base, QColor(191, 221, 245));
    pal.setColor(QPalette::Text, QColor(0x80, 0x80, 0x80));
    m_txtKey->setPalette(pal);
    if (m_txtKey->text().isEmpty())
        m_txtKey->setText(prompt());
    // Comes after the initial prompt is set; from here the filter sees the box's events before the
    // box does.
    m_txtKey->installEventFilter(this);
}

QString SearchBox::prompt() { return QStringLiteral("输入歌名、歌手..."); }

bool SearchBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_txtKey)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_library.search(m_txtKey->text()); // whatever it holds, the prompt too
        break;
    }
    case QEvent::MouseButtonPress:
        // Only the left button alone clears the prompt for typing.
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::LeftButton && m_txtKey->text() == prompt())
            m_txtKey->clear();
        break;
    case QEvent::FocusOut:
        if (m_txtKey->text().isEmpty())
            m_txtKey->setText(prompt());
        break;
    default:
        break;
    }
    // False lets the box handle the event too, so typing, caret placement and focus drawing go on
    // as usual.
    return false;
}

} // namespace vireon
