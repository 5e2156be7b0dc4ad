// The controls of the lyrics window and their places. The skinned frame
// (title bar, edges, grip) will slot in here; the text boxes and the close
// button already keep the frame's margins.
#include "lyrics/frmLrc.h"

#include "core/Twips.h"
#include "lyrics/LyricTextBox.h"
#include "platform/picture/PictureElement.h"
#include "skin/DefaultSkin.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <algorithm>

namespace vireon {

namespace {

// Frame pieces of the lyrics window, twips: left and right edge widths, top
// and bottom heights, the right part of the title bar.
constexpr double kLeftEdge = 105, kRightEdge = 120, kTitleHeight = 375, kBottomHeight = 300;
constexpr double kTitleRight = 600;
constexpr double kText1Top = 480;
constexpr double kCloseSize = 165, kCloseTop = 120;
constexpr qreal kArtworkDpr = 2.0;

PictureElement *Holder(QWidget *parent, const QPixmap &picture) {
    auto *holder = new PictureElement(parent);
    holder->setPicture(picture);
    holder->hide();
    return holder;
}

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

    const QSize close = TwipsRect(0, 0, kCloseSize, kCloseSize).size();
    m_T2 = Holder(this, skin::ButtonFace(8, Face::Normal, close, kArtworkDpr));
    m_T3 = Holder(this, skin::ButtonFace(8, Face::Pressed, close, kArtworkDpr));
    m_T4 = Holder(this, skin::ButtonFace(8, Face::Hover, close, kArtworkDpr));
    m_T1 = new PictureElement(this);
    m_T1->setMouseTracking(true);
    m_T1->copyPictureFrom(*m_T2);
}

void frmLrc::layoutContent() {
    const double w = PxToTwips(width());
    const double h = PxToTwips(height());
    m_T1->setTwipsGeometry(w - kTitleRight + 350, kCloseTop, kCloseSize, kCloseSize);
    const double textWidth = w - (kRightEdge + kLeftEdge);
    const double textHeight = h - (kBottomHeight + kTitleHeight);
    // A window made very small skips what would get a negative size.
    if (textWidth > 0 && textHeight > 0) {
        m_Text1->setGeometry(TwipsRect(kLeftEdge, kText1Top, textWidth, textHeight));
        m_Text3->setGeometry(m_Text1->geometry());
    }
    placeCurrentLine();
}

// Text2 lies over the current line of Text1, whose lines may wrap: its top
// follows that line, wherever the layout put it.
void frmLrc::placeCurrentLine() {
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
