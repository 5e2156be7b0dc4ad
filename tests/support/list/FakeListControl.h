// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list/ListFile.h"
#include "platform/ListControl.h"

#include <QList>
#include <QStringList>
#include <array>
#include <vector>

namespace vireon {

// An in-memory list control for tests: the same rows, states, selection and
// signals as the real one, no widget. The test selects, activates and moves
// rows, and "paints" cells through the custom-draw sink.
class FakeListControl : public ListControl {
    Q_OBJECT
public:
    struct Column {
        QString key;
        QString caption;
        int alignment = 0;
        int width = 0;
        bool flag5 = false;
        bool flag6 = false;
    };
    struct Colours {
        quint32 back = 0;
        quint32 fore = 0;
    };

    using ListControl::ListControl;

    void AddColumn(const QString &key, const QString &caption, int alignment, int width, bool flag5,
                   bool flag6) override;
    int AddItem() override;
    int AddItems(const QList<QStringList> &rows) override;
    int AddListRows(QList<ListRow> &&rows, int16_t firstNumber) override;
    void RemoveItem(int row) override;
    void Clear() override;
    bool ArrangeItems(const QList<int> &order) override;
    quint64 ItemSerial(int row) const override { return hasRow(row) ? m_rows[row].serial : 0; }
    int ItemCount() const override { return static_cast<int>(m_rows.size()); }
    int SelectedIndex() const override { return m_selected; }
    using ListControl::CellText;
    using ListControl::setCellText;
    QString CellText(int row, int column) const override;
    void setCellText(int row, int column, const QString &text) override;
    int ItemState(int row) const override;
    void setItemState(int row, int state) override;
    bool ItemFlag(int row) const override { return row >= 0 && row == m_selected; }
    void setRedraw(bool on) override;
    void setCustomDrawEnabled(bool on) override;
    void setCustomDrawSink(ICustomDraw *sink) override;
    QWidget *widget() override { return nullptr; }

    // What a user does.
    void select(int row); // -1 or any index outside the rows: nothing selected
    void activate(int row);
    bool moveItem(int from, int to);

    // The colours the sink gives a cell for these defaults; the defaults
    // themselves when custom draw is off or no sink is set.
    Colours paint(int row, int column, quint32 back = 0xFFFFFF, quint32 fore = 0x000000) const;

    const QList<Column> &columns() const { return m_columns; }
    bool redraw() const { return m_redraw; }
    bool customDrawEnabled() const { return m_customDraw; }
    ICustomDraw *customDrawSink() const { return m_sink; }
    // Every set-up call in order: "AddColumn <key>", "Redraw 0|1",
    // "CustomDrawEnabled 0|1", "CustomDrawSink".
    const QStringList &setupLog() const { return m_log; }

private:
    struct Row {
        std::array<QString, CellCount> cells;
        int state = RowNormal;
        quint64 serial = 0;
    };
    bool hasRow(int row) const { return row >= 0 && row < ItemCount(); }

    QList<Column> m_columns;
    std::vector<Row> m_rows;
    int m_selected = -1;
    quint64 m_nextSerial = 1;
    bool m_redraw = true;
    bool m_customDraw = false;
    ICustomDraw *m_sink = nullptr;
    QStringList m_log;
};

} // namespace vireon
