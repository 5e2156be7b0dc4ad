// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/list/ListTableModel.h"

#include <limits>
#include <optional>

namespace vireon {

namespace {

// Keeps the grid's rows compact and tells attached views about changes to them. Text arrives
// through appendItems, appendListRows and setCell, is divided between fields of the row and the
// m_rare hash, and is put together again by cell, which data uses for display. Row indexes shift
// when rows are removed or moved, but a serial stays with its row, so m_rare needs no update on a
// move. Structural changes to m_rows and m_columns sit between Qt's matching begin and end calls,
// which keep views in step.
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

// N when text is "N." as QString::number(N) + "." writes it.
std::optional<qint32> CountedNumber(QStringView text) {
    // The longest text that can fit is "-2147483648.", 12 characters, so anything longer is
    // refused before it is parsed.
    if (text.size() < 2 || text.size() > 12 || text.back() != u'.')
        return std::nullopt;
    QStringView digits = text.chopped(1);
    const bool negative = digits.front() == u'-';
    if (negative)
        digits = digits.sliced(1);
    // Forms that QString::number would not give back are refused: "07." would return as "7." and
    // "-0." as "0.". A plain "0." passes.
    if (digits.isEmpty() || (digits.front() == u'0' && (digits.size() > 1 || negative)))
        return std::nullopt;
    // At most 11 digits get here, so a qint64 cannot overflow in the loop and one range check at
    // the end is enough.
    qint64 n = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    n = negative ? -n : n;
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(n);
}

} // namespace

// Gives the place in RareCells of a column that has no field in Row. The result is -1 for the kept
// text columns, so callers try TextCell first and index with this only when that returned nullptr.
int ListTableModel::RareSlot(int column) {
    switch (column) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 3:
        return 2;
    case 5:
        return 3;
    default:
        return -1;
    }
}

// Stores column 0 as a bare number where the text can be rebuilt from it: "7." is kept as 7, while
// "007" goes to m_rare unchanged. hasRare is not reset when the old text is cleared, because the
// row's other slots may still hold text.
void ListTableModel::setNumber(Row &row, const QString &text) {
    if (row.numberKind == Row::Number::Rare)
        m_rare[row.serial][0].clear();
    if (text.isEmpty()) {
        row.numberKind = Row::Number::Empty;
    } else if (const std::optional<qint32> n = CountedNumber(text)) {
        row.number = *n;
        row.numberKind = Row::Number::Counted;
    } else {
        m_rare[row.serial][0] = text;
        row.numberKind = Row::Number::Rare;
        row.hasRare = true;
    }
}

// Must run while the row still exists, since its serial is the only key to the entry in m_rare.
void ListTableModel::dropRare(const Row &row) {
    if (row.hasRare)
        m_rare.remove(row.serial);
}

int ListTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

int ListTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ListTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !hasRow(index.row()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The view gets the position, so the first row shows "1" whatever number is stored;
        // cell(0, 0) still returns the stored text, such as "7.".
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
    // The invalid index stands for the area outside the rows. Only it accepts drops, so a dragged
    // row lands between rows and not on one.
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

// The pointer is into m_columns and may dangle after the next addColumn.
const ListTableModel::Column *ListTableModel::column(int index) const {
    return index >= 0 && index < m_columns.size() ? &m_columns[index] : nullptr;
}

int ListTableModel::appendItems(const QList<QStringList> &rows) {
    const int first = count();
    if (rows.isEmpty())
        return first;
    // Qt expects the last row inclusively: 3 rows added to 5 are announced as 5 to 7.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    m_rows.reserve(m_rows.size() + rows.size());
    for (const QStringList &texts : rows) {
        Row row;
        row.serial = m_nextSerial++;
        // Texts beyond the cell count are ignored, and cells without a text stay empty.
        const qsizetype n = std::min<qsizetype>(texts.size(), ListControl::CellCount);
        for (qsizetype i = 0; i < n; ++i) {
            const QString &text = texts[i];
            const int column = static_cast<int>(i);
            if (column == 0) {
                setNumber(row, text);
            } else if (QString *cell = TextCell(row, column)) {
                *cell = text;
            } else if (!text.isEmpty()) {
                m_rare[row.serial][RareSlot(column)] = text;
                row.hasRare = true;
            }
        }
        m_rows.push_back(std::move(row));
    }
    endInsertRows();
    return first;
}

// Takes the strings out of rows and leaves that list empty. Returns the index of the first new
// row, or the current count when there is nothing to add.
int ListTableModel::appendListRows(QList<ListRow> &&rows, int16_t firstNumber) {
    const int first = count();
    if (rows.isEmpty())
        return first;
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    m_rows.reserve(m_rows.size() + rows.size());
    int16_t number = firstNumber;
    for (ListRow &read : rows) {
        Row row;
        row.serial = m_nextSerial++;
        row.title = std::move(read.title);
        row.artist = std::move(read.artist);
        row.time = std::move(read.time);
        row.path = std::move(read.path);
        row.number = number;
        row.numberKind = Row::Number::Counted;
        // The sum is an int and the cast wraps it, so 32767 is followed by -32768.
        number = static_cast<int16_t>(number + 1);
        m_rows.push_back(std::move(row));
    }
    rows.clear();
    endInsertRows();
    return first;
}

bool ListTableModel::removeItem(int row) {
    if (!hasRow(row))
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    dropRare(m_rows[row]);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

bool ListTableModel::clearItems() {
    if (m_rows.empty())
        return false;
    beginResetModel();
    m_rows.clear();
    m_rare.clear();
    endResetModel();
    return true;
}

bool ListTableModel::moveItem(int from, int to) {
    if (!hasRow(from) || !hasRow(to) || from == to)
        return false;
    // The model's destination is the row the moved one goes before.
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to))
        return false;
    // With rows A B C D, moving 1 to 3 announces destination 4, erases B to leave A C D, and
    // inserts it at 3 to give A C D B.
    Row moved = std::move(m_rows[from]);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, std::move(moved));
    endMoveRows();
    return true;
}

// Indexes that are out of range or repeated are skipped, and rows not listed are dropped. With
// four rows, {2, 0, 2, 9} leaves old rows 2 and 0, in that order. Returns false when the result
// equals the present list.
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
        // Copied, not moved: m_rows must stay whole in case the order turns out to change nothing.
        arranged.push_back(m_rows[old]);
    }
    // Both tests are needed: {0, 1} on three rows keeps the order but still drops a row.
    if (same && arranged.size() == m_rows.size())
        return false;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (!taken[i])
            dropRare(m_rows[i]);
    beginResetModel();
    m_rows = std::move(arranged);
    endResetModel();
    return true;
}

QString ListTableModel::cell(int row, int column) const {
    if (!hasRow(row) || column < 0 || column >= ListControl::CellCount)
        return {};
    const Row &r = m_rows[row];
    if (const QString *text = TextCell(r, column))
        return *text;
    if (column == 0 && r.numberKind != Row::Number::Rare)
        return r.numberKind == Row::Number::Counted ? QString::number(r.number) + u'.' : QString();
    // A Rare number always comes with hasRare set, so its text is found here too. value() adds no
    // entry for a missing serial, as operator[] would.
    return r.hasRare ? m_rare.value(r.serial)[RareSlot(column)] : QString();
}

bool ListTableModel::setCell(int row, int column, const QString &text) {
    if (!hasRow(row) || column < 0 || column >= ListControl::CellCount)
        return false;
    if (cell(row, column) == text)
        return false;
    Row &r = m_rows[row];
    if (column == 0) {
        setNumber(r, text);
    } else if (QString *cellText = TextCell(r, column)) {
        *cellText = text;
    } else {
        m_rare[r.serial][RareSlot(column)] = text;
        r.hasRare = true;
    }
    // All the cells can be set whether or not a column has been added for them; only a shown one
    // has an index to report.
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
    // No roles are named, which tells views that anything in the row may have changed.
    if (columnCount() > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace vireon
