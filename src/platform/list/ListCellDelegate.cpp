// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/list/ListCellDelegate.h"

#include "platform/ListControl.h"

#include <QPainter>

namespace vireon {

namespace {

// Red sits in the low byte: QColor(255, 128, 0) becomes 0x0080FF. Alpha is dropped.
quint32 ToBgr(const QColor &c) {
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

QColor FromBgr(quint32 v) { return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF)); }

constexpr int TextMargin = 2;

// No glyph a cell shows is narrower than half a pixel, so a cell never shows
// more than this of a text: eliding only this much keeps a paint's cost set
// by the cell's width, not by the text (a list file may hold any length).
QString VisiblePart(const QString &text, int width) {
    qsizetype keep = qsizetype(width) * 2 + 8;
    if (text.size() <= keep)
        return text;
    if (text[keep - 1].isHighSurrogate())
        --keep;
    return text.first(keep);
}

} // namespace

void ListCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const {
    const QPalette &palette = option.palette;
    quint32 back = ToBgr(palette.color(QPalette::Active, QPalette::Base));
    quint32 fore = ToBgr(palette.color(QPalette::Active, QPalette::Text));
    if (m_enabled && m_sink) {
        m_sink->CustomDraw(index.row(), index.column(), back, fore);
    } else if (m_isSelected && m_isSelected(index.row())) {
        back = ToBgr(palette.color(QPalette::Active, QPalette::Highlight));
        fore = ToBgr(palette.color(QPalette::Active, QPalette::HighlightedText));
    }

    painter->save();
    painter->fillRect(option.rect, FromBgr(back));
    const QRect textRect = option.rect.adjusted(TextMargin, 0, -TextMargin, 0);
    if (textRect.width() > 0) {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            const auto align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            painter->setFont(option.font);
            painter->setPen(FromBgr(fore));
            painter->drawText(textRect, int(align ? align : Qt::AlignLeft | Qt::AlignVCenter),
                              option.fontMetrics.elidedText(VisiblePart(text, textRect.width()),
                                                            Qt::ElideRight, textRect.width()));
        }
    }
    painter->restore();
}

QSize ListCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
    return QSize(option.fontMetrics.horizontalAdvance(u'0') * 4, option.fontMetrics.height() + 4);
}

} // namespace vireon
