#pragma once

#include "platform/ListControl.h"

#include <QAbstractTableModel>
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
    struct Row {
        std::array<QString, ListControl::CellCount> cells;
        int state = RowNormal;
        quint64 serial = 0;
    };
    bool hasRow(int row) const { return row >= 0 && row < count(); }

    QList<Column> m_columns;
    std::vector<Row> m_rows;
    quint64 m_nextSerial = 1;
};

} // namespace vireon
