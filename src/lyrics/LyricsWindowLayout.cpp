// The text boxes of the lyrics window and the place of currentLineBox. The skinned
// frame (title bar, close button, edges, grip, dragging and docking) lays
// out the rest on every size change.
#include "lyrics/LyricsWindow.h"

#include "core/Twips.h"
#include "lyrics/LyricTextBox.h"
#include "skin/SecondaryFrame.h"

#include <QAbstractTextDocumentLayout>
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
    m_currentLineBox->setToolTip(QStringLiteral("双击可进行歌词编辑"));

    m_editorBox = new LyricEditorBox(this);
    m_editorBox->setToolTip(QStringLiteral("双击 保存歌词 并退出歌词编辑"));
    m_editorBox->hide();

    // The frame places linesBox and editorBox (over it) and the lefts; currentLineBox above linesBox.
    m_frame->setTexts(m_linesBox, m_currentLineBox, m_editorBox);
    m_currentLineBox->raise();
    m_editorBox->raise();
}

// currentLineBox lies over the current line of linesBox, whose lines may wrap: its top
// follows that line, wherever the layout put it.
void LyricsWindow::placeCurrentLine() {
    if (!m_linesBox || !m_currentLineBox)
        return;
    const int current = m_store.currentIndex();
    const LyricPage page = PageAround(m_store, current < 0 ? 4 : current);
    QTextDocument *doc = m_linesBox->document();
    const QTextBlock block = doc->findBlockByNumber(page.centreLine);
    const int spacing = m_currentLineBox->fontMetrics().lineSpacing();
    const qreal lineTop = block.isValid() ? doc->documentLayout()->blockBoundingRect(block).top()
                                          : doc->documentMargin() + page.centreLine * spacing;
    const int margin = int(m_currentLineBox->document()->documentMargin());
    const QRect t1 = m_linesBox->geometry();
    const int inset = TwipsToPx(55);
    const int top = t1.y() + int(lineTop) - margin;
    const int bottom = std::min(top + 3 * spacing + 2 * margin, t1.bottom());
    m_currentLineBox->setGeometry(t1.x() + inset, top, std::max(0, t1.width() - 2 * inset), std::max(0, bottom - top));
}

} // namespace vireon
