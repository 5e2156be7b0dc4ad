// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list/ListFile.h"
#include "platform/ListControl.h"

#include <QFont>
#include <QPointer>
#include <QTreeView>

namespace vireon {

class ListCellDelegate;
class ListTableModel;
class ListTreeView;

// The playlist grid on Qt: a QTreeView over a table model, with uniform row
// heights so that 32,767 rows scroll smoothly, one selected row at a time,
// and a delegate that asks the custom-draw sink for every cell it paints.
class TreeListControl : public ListControl {
    Q_OBJECT
public:
    explicit TreeListControl(QObject *parent = nullptr);
    // Deletes the view unless a window that took it has deleted it already.
    ~TreeListControl() override;

    void AddColumn(const QString &key, const QString &caption, int alignment, int width, bool flag5,
                   bool flag6) override;
    int AddItem() override;
    int AddItems(const QList<QStringList> &rows) override;
    int AddListRows(QList<ListRow> &&rows, int16_t firstNumber) override;
    void RemoveItem(int row) override;
    void Clear() override;
    bool ArrangeItems(const QList<int> &order) override;
    quint64 ItemSerial(int row) const override;
    int ItemCount() const override;
    int SelectedIndex() const override;
    using ListControl::CellText;
    using ListControl::setCellText;
    QString CellText(int row, int column) const override;
    void setCellText(int row, int column, const QString &text) override;
    int ItemState(int row) const override;
    void setItemState(int row, int state) override;
    bool ItemFlag(int row) const override;
    void setRedraw(bool on) override;
    void setCustomDrawEnabled(bool on) override;
    void setCustomDrawSink(ICustomDraw *sink) override;
    QWidget *widget() override;

    // Moves row `from` to position `to` (what a drag in the view does);
    // raises RowsChanged and rowsEdited. False when either is not a row.
    bool moveItem(int from, int to);
    // Selects one row; -1 or any other index outside the rows clears the selection.
    void selectRow(int row);

    QString columnKey(int column) const;
    QTreeView *view() const;

    // "宋体" 9 pt where it is installed, else an installed CJK font.
    static QFont listFont();

private:
    void edited(int column);

    ListTableModel *m_model;
    QPointer<ListTreeView> m_view;
    ListCellDelegate *m_delegate;
};

} // namespace vireon
