#include "platform/list/ListTableModel.h"

namespace vireon {

namespace {

Qt::Alignment AlignmentOf(int code) {
    switch (code) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

int ListTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

int ListTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ListTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !hasRow(index.row()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return QString::number(index.row() + 1);
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (const Column *c = column(index.column()))
            return QVariant::fromValue(AlignmentOf(c->alignment));
        return {};
    default:
        return {};
    }
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const Column *c = column(section);
    if (orientation != Qt::Horizontal || !c)
        return {};
    if (role == Qt::DisplayRole)
        return c->caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(AlignmentOf(c->alignment));
    return {};
}

Qt::ItemFlags ListTableModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

void ListTableModel::addColumn(Column c) {
    const int at = columnCount();
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.append(std::move(c));
    endInsertColumns();
}

const ListTableModel::Column *ListTableModel::column(int index) const {
    return index >= 0 && index < m_columns.size() ? &m_columns[index] : nullptr;
}

int ListTableModel::appendItems(const QList<QStringList> &rows) {
    const int first = count();
    if (rows.isEmpty())
        return first;
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    m_rows.reserve(m_rows.size() + rows.size());
    for (const QStringList &texts : rows) {
        Row row;
        const qsizetype n = std::min<qsizetype>(texts.size(), ListControl::CellCount);
        for (qsizetype i = 0; i < n; ++i)
            row.cells[i] = texts[i];
        row.serial = m_nextSerial++;
        m_rows.push_back(std::move(row));
    }
    endInsertRows();
    return first;
}

bool ListTableModel::removeItem(int row) {
    if (!hasRow(row))
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

bool ListTableModel::clearItems() {
    if (m_rows.empty())
        return false;
    beginResetModel();
    m_rows.clear();
    endResetModel();
    return true;
}

bool ListTableModel::moveItem(int from, int to) {
    if (!hasRow(from) || !hasRow(to) || from == to)
        return false;
    // The model's destination is the row the moved one goes before.
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to))
        return false;
    Row moved = std::move(m_rows[from]);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, std::move(moved));
    endMoveRows();
    return true;
}

bool ListTableModel::arrangeItems(const QList<int> &order) {
    std::vector<bool> taken(m_rows.size(), false);
    std::vector<Row> arranged;
    arranged.reserve(order.size());
    bool same = true;
    for (int old : order) {
        if (!hasRow(old) || taken[old])
            continue;
        taken[old] = true;
        same = same && old == static_cast<int>(arranged.size());
        arranged.push_back(m_rows[old]);
    }
    if (same && arranged.size() == m_rows.size())
        return false;
    beginResetModel();
    m_rows = std::move(arranged);
    endResetModel();
    return true;
}

QString ListTableModel::cell(int row, int column) const {
    if (!hasRow(row) || column < 0 || column >= ListControl::CellCount)
        return {};
    return m_rows[row].cells[column];
}

bool ListTableModel::setCell(int row, int column, const QString &text) {
    if (!hasRow(row) || column < 0 || column >= ListControl::CellCount)
        return false;
    QString &cell = m_rows[row].cells[column];
    if (cell == text)
        return false;
    cell = text;
    if (column < columnCount()) {
        const QModelIndex at = index(row, column);
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
    }
    return true;
}

int ListTableModel::state(int row) const { return hasRow(row) ? m_rows[row].state : RowNormal; }

void ListTableModel::setState(int row, int state) {
    if (!hasRow(row) || m_rows[row].state == state)
        return;
    m_rows[row].state = state;
    if (columnCount() > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace vireon
