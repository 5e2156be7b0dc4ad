#include "lyrics/LyricTextBox.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace vireon {

LyricTextBox::LyricTextBox(QWidget *parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void LyricTextBox::setLines(const QString &text) {
    if (text == toPlainText())
        return;
    setPlainText(text);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

void LyricTextBox::keyPressEvent(QKeyEvent *event) {
    Q_EMIT keyDown(event->key());
    event->accept();
}

void LyricTextBox::mouseDoubleClickEvent(QMouseEvent *event) {
    Q_EMIT doubleClicked();
    event->accept();
}

LyricEditorBox::LyricEditorBox(QWidget *parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void LyricEditorBox::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F5) {
        Q_EMIT stampRequested();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LyricEditorBox::mouseDoubleClickEvent(QMouseEvent *event) {
    Q_EMIT doubleClicked();
    event->accept();
}

} // namespace vireon
