// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyrics/LyricTextBox.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace vireon {

// Two text boxes that turn keys and double-clicks into signals for their owner. The display box
// takes its text through setLines(), which bounds it, skips it when unchanged and centres it, and
// passes no key on to the base class. The editor box takes F5 and double-clicks for itself and
// leaves the other keys to normal editing.
LyricTextBox::LyricTextBox(QWidget *parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);
}

namespace {

// Laying out one long unbreakable line costs more than linearly; the lyrics
// are cut long before this, titles and status texts are not.
constexpr qsizetype kMaxShownLineChars = 1000;
constexpr qsizetype kMaxShownLines = 200;

QString Bounded(const QString &text) {
    // A text this short is returned whole, whatever its number of lines; the line limit counts for
    // longer ones.
    if (text.size() <= kMaxShownLineChars)
        return text;
    QStringList lines;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (lines.size() == kMaxShownLines)
            break;
        lines << (line.size() > kMaxShownLineChars ? line.first(kMaxShownLineChars).toString() + u'\u2026'
                                                   : line.toString());
    }
    return lines.join(u'\n');
}

} // namespace

void LyricTextBox::setLines(const QString &given) {
    const QString text = Bounded(given);
    // Compared after the cut, so texts that differ just beyond it count as equal and cause no new
    // layout.
    if (text == m_lines)
        return;
    m_lines = text;
    setPlainText(text);
    // Alignment is a property of the text blocks, so it is applied after the new text is in place.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

void LyricTextBox::keyPressEvent(QKeyEvent *event) {
    // The base class is not called, so keys neither scroll the box nor, being accepted, go on to
    // the parent widget.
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
