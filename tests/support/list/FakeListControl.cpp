// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeListControl.h"

namespace vireon {

// Rows are kept in a plain vector, and the selection is an index that each structural change must
// carry along with its row. Appending emits rowsEdited alone, while removing, clearing,
// rearranging and moving emit RowsChanged after it, once rows and selection are both up to date.
// Calls that change nothing stay silent. Each row takes a serial from a counter that only grows,
// so a serial follows its row through moves and is not given out again after a removal. The set-up
// calls also write to a log in call order.
void FakeListControl::AddColumn(const QString &key, const QString &caption, int alignment, int width,
                                bool flag5, bool flag6) {
    m_columns.append({key, caption, alignment, width, flag5, flag6});
    m_log << QStringLiteral("AddColumn ") + key;
}

// An empty text list still makes one row, with every cell blank, and its index is returned.
int FakeListControl::AddItem() { return AddItems({QStringList()}); }

int FakeListControl::AddItems(const QList<QStringList> &rows) {
    const int first = ItemCount();
    for (const QStringList &texts : rows) {
        Row row;
        // Surplus texts are dropped and missing ones leave their cells empty.
        for (qsizetype i = 0; i < texts.size() && i < CellCount; ++i)
            row.cells[i] = texts[i];
        row.serial = m_nextSerial++;
        m_rows.push_back(std::move(row));
    }
    if (!rows.isEmpty())
        Q_EMIT rowsEdited();
    return first;
}

int FakeListControl::AddListRows(QList<ListRow> &&rows, int16_t firstNumber) {
    const int first = ItemCount();
    int16_t number = firstNumber;
    for (ListRow &read : rows) {
        Row row;
        // Starting at 5, the first cells read "5.", "6." and so on; the count is 16 bits wide, so
        // 32767 is followed by -32768.
        row.cells[0] = QString::number(number) + u'.';
        row.cells[2] = std::move(read.title);
        row.cells[4] = std::move(read.artist);
        row.cells[6] = std::move(read.time);
        row.cells[7] = std::move(read.path);
        row.serial = m_nextSerial++;
        m_rows.push_back(std::move(row));
        number = static_cast<int16_t>(number + 1);
    }
    if (!rows.isEmpty())
        Q_EMIT rowsEdited();
    // The moved-from rows are discarded only after the emptiness test above, which decides whether
    // to signal.
    rows.clear();
    return first;
}

void FakeListControl::RemoveItem(int row) {
    if (!hasRow(row))
        return;
    m_rows.erase(m_rows.begin() + row);
    // A selection below the removed row slides up with its row: with row 4 selected, removing row
    // 1 leaves 3 selected.
    if (m_selected == row)
        m_selected = -1;
    else if (m_selected > row)
        --m_selected;
    Q_EMIT rowsEdited();
    Q_EMIT RowsChanged();
}

void FakeListControl::Clear() {
    if (m_rows.empty())
        return;
    m_rows.clear();
    m_selected = -1;
    Q_EMIT rowsEdited();
    Q_EMIT RowsChanged();
}

// Each entry of order names an old index, and its place gives the new one. Rows left out are
// removed, and repeated or out-of-range entries are skipped. With three rows and row 0 selected,
// {2, 0, 2, 9} keeps old rows 2 and 0, drops row 1 and moves the selection to 1.
bool FakeListControl::ArrangeItems(const QList<int> &order) {
    std::vector<bool> taken(m_rows.size(), false);
    std::vector<Row> arranged;
    int selected = -1;
    bool same = true;
    for (int old : order) {
        if (!hasRow(old) || taken[old])
            continue;
        taken[old] = true;
        same = same && old == static_cast<int>(arranged.size());
        if (old == m_selected)
            selected = static_cast<int>(arranged.size());
        arranged.push_back(m_rows[old]);
    }
    // The size test matters because {0, 1} over three rows keeps every position yet still drops
    // the last row.
    if (same && arranged.size() == m_rows.size())
        return false;
    m_rows = std::move(arranged);
    m_selected = selected;
    Q_EMIT rowsEdited();
    Q_EMIT RowsChanged();
    return true;
}

QString FakeListControl::CellText(int row, int column) const {
    if (!hasRow(row) || column < 0 || column >= CellCount)
        return {};
    return m_rows[row].cells[column];
}

void FakeListControl::setCellText(int row, int column, const QString &text) {
    if (!hasRow(row) || column < 0 || column >= CellCount || m_rows[row].cells[column] == text)
        return;
    m_rows[row].cells[column] = text;
    // These are the cells AddListRows fills from a ListRow; changes to other cells, such as the
    // row number, are stored without a signal.
    if (column == 2 || column == 4 || column == 6 || column == 7)
        Q_EMIT rowsEdited();
}

int FakeListControl::ItemState(int row) const { return hasRow(row) ? m_rows[row].state : RowNormal; }

// A state change emits nothing, and an index outside the rows is ignored.
void FakeListControl::setItemState(int row, int state) {
    if (hasRow(row))
        m_rows[row].state = state;
}

void FakeListControl::setRedraw(bool on) {
    m_redraw = on;
    m_log << QStringLiteral("Redraw %1").arg(on);
}

void FakeListControl::setCustomDrawEnabled(bool on) {
    m_customDraw = on;
    m_log << QStringLiteral("CustomDrawEnabled %1").arg(on);
}

void FakeListControl::setCustomDrawSink(ICustomDraw *sink) {
    m_sink = sink;
    m_log << QStringLiteral("CustomDrawSink");
}

void FakeListControl::select(int row) { m_selected = hasRow(row) ? row : -1; }

void FakeListControl::activate(int row) {
    if (hasRow(row))
        Q_EMIT ItemActivate(row);
}

bool FakeListControl::moveItem(int from, int to) {
    if (!hasRow(from) || !hasRow(to) || from == to)
        return false;
    Row moved = std::move(m_rows[from]);
    m_rows.erase(m_rows.begin() + from);
    // The target is the row's final index, since the insertion comes after the erase; for the last
    // row it equals the shortened size, which inserts at the end.
    m_rows.insert(m_rows.begin() + to, std::move(moved));
    // Rows between the two positions shift by one towards the gap. Moving row 1 to 3 turns a
    // selection of 2 into 1; moving row 3 to 1 turns it into 3.
    if (m_selected == from)
        m_selected = to;
    else if (from < m_selected && m_selected <= to)
        --m_selected;
    else if (to <= m_selected && m_selected < from)
        ++m_selected;
    Q_EMIT rowsEdited();
    Q_EMIT RowsChanged();
    return true;
}

FakeListControl::Colours FakeListControl::paint(int row, int column, quint32 back, quint32 fore) const {
    Colours c{back, fore};
    if (m_customDraw && m_sink)
        m_sink->CustomDraw(row, column, c.back, c.fore);
    return c;
}

} // namespace vireon
