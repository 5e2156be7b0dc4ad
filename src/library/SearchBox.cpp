#include "library/SearchBox.h"

#include "library/LibraryInterface.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace vireon {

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

QString SearchBox::prompt() { return QStringLiteral("输入歌名、歌手..."); }

bool SearchBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_searchBox)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_library.search(m_searchBox->text()); // whatever it holds, the prompt too
        break;
    }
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
