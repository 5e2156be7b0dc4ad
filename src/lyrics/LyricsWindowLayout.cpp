// SPDX-License-Identifier: GPL-3.0-or-later
// The text boxes of the lyrics window and the place of currentLineBox. The skinned
// frame (title bar, close button, edges, grip, dragging and docking) lays
// out the rest on every size change.
#include "lyrics/LyricsWindow.h"

#include "core/Twips.h"
#include "lyrics/LyricTextBox.h"
#include "skin/SecondaryFrame.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

namespace vireon {

namespace {

void StyleLyricBox(LyricTextBox *box, const QColor &text) {
    QPalette pal = box->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Base, QColor(241, 249, 252));
        pal.setColor(g, QPalette::Text, text);
    }
    box->setPalette(pal);
}

} // namespace

void LyricsWindow::buildControls() {
    m_linesBox = new LyricTextBox(this);
    StyleLyricBox(m_linesBox, QColor(76, 97, 143));
    m_linesBox->setEnabled(false); // shows, takes no focus

    m_currentLineBox = new LyricTextBox(this);
    StyleLyricBox(m_currentLineBox, QColor(0, 0, 255));
    m_currentLineBox->setFocusPolicy(Qt::StrongFocus);
    m_currentLineBox->setToolTip(tr("双击可进行歌词编辑"));

    m_editorBox = new LyricEditorBox(this);
    m_editorBox->setToolTip(tr("双击 保存歌词 并退出歌词编辑"));
    m_editorBox->hide();

    // The frame places linesBox and editorBox (over it) and the lefts; currentLineBox above linesBox.
    m_frame->setTexts(m_linesBox, m_currentLineBox, m_editorBox);
    m_currentLineBox->raise();
    m_editorBox->raise();
}

// currentLineBox lies over the current line of linesBox, whose lines may wrap: its top
// follows that line, wherever the layout put it. Where the window is too low
// for the page as designed (the current line fifth), linesBox scrolls by whole
// lines so that the current line stands in its middle; linesBox shows whole
// lines only, and currentLineBox ends where the next line begins.
void LyricsWindow::placeCurrentLine() {
    if (!m_linesBox || !m_currentLineBox)
        return;
    const int current = m_store.currentIndex();
    const int centre = current < 0 ? 4 : current;
    const LyricPage page = PageAround(m_store, centre);
    QTextDocument *doc = m_linesBox->document();
    const int spacing = std::max(1, m_linesBox->fontMetrics().lineSpacing());
    const int margin = int(doc->documentMargin());
    auto topOf = [&](int line) {
        const QTextBlock block = doc->findBlockByNumber(line);
        return block.isValid() ? int(doc->documentLayout()->blockBoundingRect(block).top())
                               : margin + line * spacing;
    };
    // The entry's own lines, then its blank lines (as PageAround writes them).
    const int lines = int(m_store.displayText(centre).count(u'\n')) + 1;
    const int next = page.centreLine + lines - 1 + std::max(3, lines + 1) - (lines - 1);
    const int lineTop = topOf(page.centreLine);
    const int entryBottom = std::max(topOf(page.centreLine + lines), lineTop + lines * spacing);

    // Whole lines: a part of a line at the bottom goes to the skin below.
    QRect t1 = m_linesBox->geometry();
    const int wholeLines = std::max(1, (t1.height() - 2 * margin) / spacing);
    if (t1.height() > 2 * margin + spacing && t1.height() != 2 * margin + wholeLines * spacing) {
        t1.setHeight(2 * margin + wholeLines * spacing);
        m_linesBox->setGeometry(t1);
    }
    const int view = t1.height() - margin;
    int scroll = 0;
    if (entryBottom > view) {
        const int linesAbove = std::max(0, (wholeLines - lines) / 2);
        scroll = std::max(0, (lineTop - margin) / spacing - linesAbove) * spacing;
    }
    if (m_linesBox->verticalScrollBar()->maximum() < scroll)
        m_linesBox->verticalScrollBar()->setMaximum(scroll); // the range follows the layout later
    m_linesBox->verticalScrollBar()->setValue(scroll);

    const int inset = TwipsToPx(55);
    const int top = t1.y() + lineTop - scroll - margin;
    const int bottom = std::min(t1.y() + topOf(next) - scroll, t1.y() + view);
    m_currentLineBox->setGeometry(t1.x() + inset, top, std::max(0, t1.width() - 2 * inset),
                                  std::max(0, bottom - top));
}

} // namespace vireon
