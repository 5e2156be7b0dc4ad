// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SharedState.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace vireon {

// Only the window that loads a list file builds these rows.
struct ListRow;

// Row states kept with each row.
enum RowState { RowNormal = 0, RowPlaying = 1, RowFailed = 2 };

// Asked for the colours of every cell the list paints. Colours are 0xBBGGRR
// values (red in the low byte), as the list's colour rules are written.
class ICustomDraw {
public:
    virtual ~ICustomDraw() = default;
    virtual bool CustomDraw(int ItemIndex, int ColumnIndex, quint32 &BackColor, quint32 &ForeColor) = 0;
};

// The playlist grid. Rows and columns count from 0; any index outside the
// rows is harmless (reads give empty values, writes do nothing). The view
// shows column 0 as the row's position (row + 1) whatever text it holds, so
// the number follows removals and moves without anything written while
// painting; CellText(row, 0) gives the text that was set.
class ListControl : public QObject {
    Q_OBJECT
public:
    // Every row holds this many text cells; a column past them shows nothing.
    static constexpr int CellCount = 8;

    using QObject::QObject;
    ~ListControl() override = default;

    // alignment: 0 left, 1 right, 2 centre; width in pixels. flag5 false: the
    // user cannot resize the column (the 1-pixel separators); flag6 false: the
    // column is hidden (the path column).
    virtual void AddColumn(const QString &key, const QString &caption, int alignment, int width, bool flag5,
                           bool flag6) = 0;
    virtual int AddItem() = 0;
    // Appends rows in one step, each given as its cell texts from column 0 on
    // (missing cells stay empty, cells past the last one are dropped), with
    // one rowsEdited. Returns the index of the first new row. For the load
    // of a long list, which must not add its rows one by one.
    virtual int AddItems(const QList<QStringList> &rows) = 0;
    // Appends the rows as read from a list file, in one step with one
    // rowsEdited: each row's texts are moved into the title, artist, time and
    // path cells, column 0 holds "N." counting from firstNumber as a 16-bit
    // number, the separator columns stay empty. Returns the index of the
    // first new row. A long list's load builds no texts per cell this way.
    virtual int AddListRows(QList<ListRow> &&rows, int16_t firstNumber) = 0;
    virtual void RemoveItem(int row) = 0;
    virtual void Clear() = 0;
    // The rows become the old rows listed in `order`, in that order, each
    // with its cells, state, serial and selection; rows not listed go.
    // Indexes outside the rows and repeats are ignored. One rowsEdited and
    // one RowsChanged when anything changed; false when nothing did.
    virtual bool ArrangeItems(const QList<int> &order) = 0;
    // A number given to each row when it is added, larger for every later
    // row, that stays with the row when rows move: the order of adding.
    virtual quint64 ItemSerial(int row) const = 0;
    virtual int ItemCount() const = 0;
    virtual int SelectedIndex() const = 0; // -1 when nothing is selected
    virtual QString CellText(int row, int column) const = 0;
    virtual void setCellText(int row, int column, const QString &text) = 0;
    QString CellText(int row, Column column) const { return CellText(row, static_cast<int>(column)); }
    void setCellText(int row, Column column, const QString &text) {
        setCellText(row, static_cast<int>(column), text);
    }
    virtual int ItemState(int row) const = 0;
    virtual void setItemState(int row, int state) = 0;
    virtual bool ItemFlag(int row) const = 0; // selected
    virtual void setRedraw(bool on) = 0;
    virtual void setCustomDrawEnabled(bool on) = 0;
    virtual void setCustomDrawSink(ICustomDraw *sink) = 0;

    // The widget that shows the rows (nullptr for a fake).
    virtual QWidget *widget() = 0;

Q_SIGNALS:
    // The user activated a row: a double click, or Enter on the current row.
    void ItemActivate(int row);
    // Rows have moved: a drag in the view, a removal, a clear. Raised after
    // the change, synchronously.
    void RowsChanged();
    // Any change of what the list file keeps: rows added, removed, moved, or
    // a text of columns 2, 4, 6 or 7 changed. Drives the autosave.
    void rowsEdited();
};

} // namespace vireon
