// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/list/TreeListControl.h"

#include "platform/list/ListCellDelegate.h"
#include "platform/list/ListTableModel.h"
#include "platform/list/ListTreeView.h"

#include <QFontDatabase>
#include <QHeaderView>

namespace vireon {

namespace {

// Columns whose text the list file keeps: title, artist, time, path.
bool IsKeptColumn(int column) { return column == 2 || column == 4 || column == 6 || column == 7; }

} // namespace

// The view is created without a parent so that a window can adopt it. It may then be destroyed
// before this object, which is why it is held in a QPointer and tested before use elsewhere.
TreeListControl::TreeListControl(QObject *parent)
    : ListControl(parent), m_model(new ListTableModel(this)), m_view(new ListTreeView),
      m_delegate(new ListCellDelegate(this)) {
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->setFont(listFont());
    m_view->setUniformRowHeights(true);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setIndentation(0);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->setDragEnabled(true);
    m_view->setDragDropMode(QAbstractItemView::InternalMove);
    m_view->setDefaultDropAction(Qt::MoveAction);
    m_view->setDropIndicatorShown(true);
    m_view->header()->setStretchLastSection(false);
    m_view->header()->setMinimumSectionSize(0); // the separators are one pixel wide
    m_view->header()->setSectionsMovable(false);
    // A drag goes through this class's moveItem and not straight to the model, so the change
    // signals are raised for it too.
    m_view->setMover([this](int from, int to) { moveItem(from, to); });
    m_delegate->setSelectedTest([this](int row) { return ItemFlag(row); });
    // A double click or Enter; never QAbstractItemView::activated, which some
    // desktops raise on a single click.
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT ItemActivate(index.row());
    });
    m_view->setActivator([this](int row) {
        if (row >= 0 && row < m_model->count())
            Q_EMIT ItemActivate(row);
    });
}

// Deleting a null pointer does nothing, so a view already destroyed by its window is fine. This
// runs before QObject deletes the children, so the view goes before its model.
TreeListControl::~TreeListControl() { delete m_view.data(); }

void TreeListControl::AddColumn(const QString &key, const QString &caption, int alignment, int width,
                                bool flag5, bool flag6) {
    m_model->addColumn({key, caption, alignment});
    // The header has a section for the column only once the model has added it, so the sizing and
    // hiding below must follow addColumn. A negative width counts as 0.
    const int column = m_model->columnCount() - 1;
    QHeaderView *header = m_view->header();
    header->resizeSection(column, std::max(width, 0));
    if (!flag5)
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    m_view->setColumnHidden(column, !flag6);
}

// One empty text list makes one row with all cells blank.
int TreeListControl::AddItem() { return AddItems({QStringList()}); }

// Appending raises rowsEdited but not RowsChanged, unlike removing, clearing, arranging and
// moving.
int TreeListControl::AddItems(const QList<QStringList> &rows) {
    const int first = m_model->appendItems(rows);
    if (!rows.isEmpty())
        Q_EMIT rowsEdited();
    return first;
}

int TreeListControl::AddListRows(QList<ListRow> &&rows, int16_t firstNumber) {
    // Read first, because appendListRows empties the list.
    const bool any = !rows.isEmpty();
    const int first = m_model->appendListRows(std::move(rows), firstNumber);
    if (any)
        Q_EMIT rowsEdited();
    return first;
}

void TreeListControl::RemoveItem(int row) {
    // The view would select the next row in its place; the list selects
    // nothing by itself.
    const bool wasSelected = ItemFlag(row);
    if (!m_model->removeItem(row))
        return;
    if (wasSelected && m_view)
        m_view->selectionModel()->clearSelection();
    Q_EMIT rowsEdited();
    Q_EMIT RowsChanged();
}

void TreeListControl::Clear() {
    if (!m_model->clearItems())
        return;
    Q_EMIT rowsEdited();
    Q_EMIT RowsChanged();
}

bool TreeListControl::ArrangeItems(const QList<int> &order) {
    // The model is reset, which clears the selection: the selected row, when
    // kept, is selected again at its new place.
    const int selected = SelectedIndex();
    // The position of the old index in order is its new row: with {2, 0}, a selected row 2 becomes
    // 0, and a selected row 1 gives -1, which clears the selection.
    const int newSelected = selected < 0 ? -1 : static_cast<int>(order.indexOf(selected));
    // When nothing changes the model is not reset, so the selection stands and no signal is
    // raised.
    if (!m_model->arrangeItems(order))
        return false;
    selectRow(newSelected);
    Q_EMIT rowsEdited();
    Q_EMIT RowsChanged();
    return true;
}

quint64 TreeListControl::ItemSerial(int row) const { return m_model->serial(row); }

int TreeListControl::ItemCount() const { return m_model->count(); }

// Returns -1 both when nothing is selected and when the view is gone.
int TreeListControl::SelectedIndex() const {
    const QModelIndexList rows = m_view ? m_view->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString TreeListControl::CellText(int row, int column) const { return m_model->cell(row, column); }

// Setting the text a cell already has raises nothing, since setCell reports only real changes.
void TreeListControl::setCellText(int row, int column, const QString &text) {
    if (m_model->setCell(row, column, text))
        edited(column);
}

int TreeListControl::ItemState(int row) const { return m_model->state(row); }

void TreeListControl::setItemState(int row, int state) { m_model->setState(row, state); }

// The flag is the view's selection and is not stored in the row, so it is false for every row once
// the view is gone. The delegate asks it through the test set in the constructor.
bool TreeListControl::ItemFlag(int row) const {
    return m_view && row >= 0 && row < m_model->count() && m_view->selectionModel()->isRowSelected(row);
}

void TreeListControl::setRedraw(bool on) {
    if (m_view)
        m_view->setUpdatesEnabled(on);
}

void TreeListControl::setCustomDrawEnabled(bool on) {
    m_delegate->setEnabled(on);
    // The delegate's setting changes no model data, so the visible cells are repainted explicitly.
    if (m_view)
        m_view->viewport()->update();
}

void TreeListControl::setCustomDrawSink(ICustomDraw *sink) {
    m_delegate->setSink(sink);
    if (m_view)
        m_view->viewport()->update();
}

QWidget *TreeListControl::widget() { return m_view; }

// Used by drags and direct callers alike. A move onto the same row also returns false and raises
// no signal.
bool TreeListControl::moveItem(int from, int to) {
    if (!m_model->moveItem(from, to))
        return false;
    Q_EMIT rowsEdited();
    Q_EMIT RowsChanged();
    return true;
}

void TreeListControl::selectRow(int row) {
    if (!m_view)
        return;
    QItemSelectionModel *selection = m_view->selectionModel();
    // Without columns there is no valid index to select, even for an existing row.
    if (row < 0 || row >= m_model->count() || m_model->columnCount() == 0) {
        selection->clearSelection();
        return;
    }
    const QModelIndex at = m_model->index(row, 0);
    // The row becomes current as well as selected, and the current row is what Enter activates and
    // a drop moves. Clearing the selection above leaves the current row as it was.
    selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString TreeListControl::columnKey(int column) const {
    const ListTableModel::Column *c = m_model->column(column);
    return c ? c->key : QString();
}

QTreeView *TreeListControl::view() const { return m_view; }

// Takes the first installed name in the order listed, ignoring case, then the first family that
// supports Simplified Chinese. If there is none either, the application's default family is used,
// still at 9 points.
QFont TreeListControl::listFont() {
    static const QString wanted[] = {
        QStringLiteral("宋体"),
        QStringLiteral("SimSun"),
        QStringLiteral("NSimSun"),
        QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Noto Serif CJK SC"),
    };
    const QStringList installed = QFontDatabase::families();
    QString family;
    for (const QString &name : wanted) {
        if (installed.contains(name, Qt::CaseInsensitive)) {
            family = name;
            break;
        }
    }
    if (family.isEmpty()) {
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        if (!chinese.isEmpty())
            family = chinese.first();
    }
    QFont font;
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPointSize(9);
    return font;
}

// Edits to the number and separator columns are not reported, as the list file does not keep those
// texts.
void TreeListControl::edited(int column) {
    if (IsKeptColumn(column))
        Q_EMIT rowsEdited();
}

} // namespace vireon
