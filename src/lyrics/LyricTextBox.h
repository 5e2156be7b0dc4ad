// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QTextEdit>

namespace vireon {

// A text box of the lyrics window (linesBox, currentLineBox) with centred lines. It tells
// of key presses and double-clicks instead of scrolling or selecting a word.
class LyricTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit LyricTextBox(QWidget *parent);
    // Replaces the text, every line centred; a text too long to lay out
    // quickly is cut.
    void setLines(const QString &text);
    QString lines() const { return m_lines; }

Q_SIGNALS:
    void keyDown(int key);
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_lines;
};

// The lyric editor's box: F5 and a double-click are its commands.
class LyricEditorBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LyricEditorBox(QWidget *parent);

Q_SIGNALS:
    void stampRequested();
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace vireon
