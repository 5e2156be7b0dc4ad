// The text boxes of the lyrics window and the place of Text2. The skinned
// frame (title bar, close button, edges, grip, dragging and docking) lays
// out the rest on every size change.
#include "lyrics/frmLrc.h"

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

void frmLrc::buildControls() {
    m_Text1 = new LyricTextBox(this);
    StyleLyricBox(m_Text1, QColor(76, 97, 143));
    m_Text1->setEnabled(false); // shows, takes no focus

    m_Text2 = new LyricTextBox(this);
    StyleLyricBox(m_Text2, QColor(0, 0, 255));
    m_Text2->setFocusPolicy(Qt::StrongFocus);
    m_Text2->setToolTip(QStringLiteral("双击可进行歌词编辑"));

    m_Text3 = new LyricEditorBox(this);
    m_Text3->setToolTip(QStringLiteral("双击 保存歌词 并退出歌词编辑"));
    m_Text3->hide();

    // The frame places Text1 and Text3 (over it) and the lefts; Text2 above Text1.
    m_frame->setTexts(m_Text1, m_Text2, m_Text3);
    m_Text2->raise();
    m_Text3->raise();
}

// Text2 lies over the current line of Text1, whose lines may wrap: its top
// follows that line, wherever the layout put it.
void frmLrc::placeCurrentLine() {
    if (!m_Text1 || !m_Text2)
        return;
    const int current = m_store.currentIndex();
    const LyricPage page = PageAround(m_store, current < 0 ? 4 : current);
    QTextDocument *doc = m_Text1->document();
    const QTextBlock block = doc->findBlockByNumber(page.centreLine);
    const int spacing = m_Text2->fontMetrics().lineSpacing();
    const qreal lineTop = block.isValid() ? doc->documentLayout()->blockBoundingRect(block).top()
                                          : doc->documentMargin() + page.centreLine * spacing;
    const int margin = int(m_Text2->document()->documentMargin());
    const QRect t1 = m_Text1->geometry();
    const int inset = TwipsToPx(55);
    const int top = t1.y() + int(lineTop) - margin;
    const int bottom = std::min(top + 3 * spacing + 2 * margin, t1.bottom());
    m_Text2->setGeometry(t1.x() + inset, top, std::max(0, t1.width() - 2 * inset), std::max(0, bottom - top));
}

} // namespace vireon
