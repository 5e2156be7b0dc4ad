// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list/ListFile.h"
#include "platform/ListControl.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <array>
#include <vector>

namespace vireon {

// The rows of the playlist grid: eight text cells and a state number each.
// Column 0 is shown as the row's position, so nothing has to write it while
// the view paints.
class ListTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString key;
        QString caption;
        int alignment = 0;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

    void addColumn(Column column);
    const Column *column(int index) const;

    int appendItems(const QList<QStringList> &rows);
    int appendListRows(QList<ListRow> &&rows, int16_t firstNumber);
    bool removeItem(int row);
    bool clearItems();
    // Row `from` ends at position `to`.
    bool moveItem(int from, int to);
    // The rows become the listed old rows in order (see ListControl::ArrangeItems).
    bool arrangeItems(const QList<int> &order);

    int count() const { return static_cast<int>(m_rows.size()); }
    QString cell(int row, int column) const;
    // True when the text changed.
    bool setCell(int row, int column, const QString &text);
    int state(int row) const;
    quint64 serial(int row) const { return hasRow(row) ? m_rows[row].serial : 0; }
    void setState(int row, int state);

private:
    // A row as most rows are: the number column as "N." kept as N, the four
    // texts the list file keeps, and nothing in the separator columns. Any
    // other text of those columns waits in m_rare under the row's serial, so
    // a long list costs no more than it holds.
    struct Row {
        QString title, artist, time, path;
        quint64 serial = 0;
        qint32 number = 0;
        qint32 state = RowNormal;
        enum class Number : quint8 { Empty, Counted, Rare } numberKind = Number::Empty;
        bool hasRare = false; // m_rare holds a text of this row
    };
    using RareCells = std::array<QString, 4>; // columns 0 (as set), 1, 3, 5
    static int RareSlot(int column);
    // The cell of a kept text column (2, 4, 6, 7), else nullptr.
    template <typename R> static auto *TextCell(R &row, int column) {
        using Text = decltype(&row.title);
        switch (column) {
        case 2:
            return &row.title;
        case 4:
            return &row.artist;
        case 6:
            return &row.time;
        case 7:
            return &row.path;
        default:
            return Text(nullptr);
        }
    }
    void setNumber(Row &row, const QString &text);
    void dropRare(const Row &row);

    bool hasRow(int row) const { return row >= 0 && row < count(); }

    QList<Column> m_columns;
    std::vector<Row> m_rows;
    QHash<quint64, RareCells> m_rare;
    quint64 m_nextSerial = 1;
};

} // namespace vireon
