// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace vireon {

class ICustomDraw;

// Paints every cell itself: the custom-draw sink, when one is set and
// enabled, gets the defaults and returns the colours to paint with. The
// defaults never carry selection colours, so the sink alone decides how a
// selected row looks.
class ListCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setSink(ICustomDraw *sink) { m_sink = sink; }
    void setEnabled(bool on) { m_enabled = on; }
    // Whether a row is selected, as the list control reports it.
    void setSelectedTest(std::function<bool(int)> test) { m_isSelected = std::move(test); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    ICustomDraw *m_sink = nullptr;
    bool m_enabled = false;
    std::function<bool(int)> m_isSelected;
};

} // namespace vireon
