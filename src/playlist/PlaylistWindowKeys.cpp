// SPDX-License-Identifier: GPL-3.0-or-later
// The playlist's keys in every window of the player: Delete removes the
// selected rows, Ctrl+F filters the rows as one types (by the text, its
// pinyin or the pinyin's initials), Escape ends the filter.
#include "core/PinyinMatch.h"
#include "playlist/PlaylistWindow.h"
#include "skin/PlaylistChromeWidgets.h"
#include "skin/SecondaryFrame.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTreeView>

namespace vireon {

void PlaylistWindow::wireKeys() {
    auto everywhere = [this](const QKeySequence &keys, auto action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    everywhere(QKeySequence(Qt::Key_Delete), [this] { removeSelectedRows(); });
    everywhere(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { startFilter(); });

    m_filterBox = new QLineEdit(this);
    m_filterBox->setObjectName(QStringLiteral("filterBox"));
    m_filterBox->setPlaceholderText(tr("筛选：歌名、歌手或拼音"));
    m_filterBox->hide();
    m_filterBox->installEventFilter(this);
    connect(m_filterBox, &QLineEdit::textChanged, this, &PlaylistWindow::applyFilter);
    // Rows that arrive while filtering are filtered too.
    connect(&m_playlist, &ListControl::rowsEdited, this, [this] {
        if (filtering())
            applyFilter(m_filterBox->text());
    });
}

void PlaylistWindow::removeSelectedRows() {
    const int count = m_playlist.ItemCount();
    QList<int> order;
    order.reserve(count);
    for (int r = 0; r < count; ++r)
        if (!m_playlist.ItemFlag(r))
            order.append(r);
    if (order.size() != count)
        arrangeRows(order);
}

bool PlaylistWindow::filtering() const { return m_filterBox && m_filterBox->isVisible(); }

// The box lies over the menu bar while it filters.
void PlaylistWindow::placeFilterBox() {
    if (!m_filterBox)
        return;
    if (PlaylistChromeWidgets *chrome = m_frame->chrome())
        m_filterBox->setGeometry(chrome->menuBg()->geometry());
}

void PlaylistWindow::startFilter() {
    // The list is read at start-up; before that there is nothing to filter.
    if (!isLoaded())
        return;
    show();
    raise();
    activateWindow();
    placeFilterBox();
    // Given its clear button only now: the style's icon is a picture file
    // whose reading loads every image plug-in (JPEG, GIF, ICO and their
    // libraries), which a player that never filters need not hold.
    m_filterBox->setClearButtonEnabled(true);
    m_filterBox->show();
    m_filterBox->raise();
    m_filterBox->setFocus();
    m_filterBox->selectAll();
}

void PlaylistWindow::endFilter() {
    m_filterBox->hide();
    m_filterBox->clear(); // shows every row again
    if (QWidget *view = m_playlist.widget())
        view->setFocus();
}

void PlaylistWindow::applyFilter(const QString &typed) {
    auto *view = qobject_cast<QTreeView *>(m_playlist.widget());
    if (!view)
        return;
    const int count = m_playlist.ItemCount();
    view->setUpdatesEnabled(false);
    for (int r = 0; r < count; ++r) {
        bool shown = typed.trimmed().isEmpty();
        if (!shown) {
            const QString text =
                m_playlist.CellText(r, Column::Title) + u' ' + m_playlist.CellText(r, Column::Artist);
            auto it = m_typedForms.constFind(text);
            if (it == m_typedForms.constEnd())
                it = m_typedForms.insert(text, TypedFormsOf(text));
            shown = MatchesTyped(*it, typed);
        }
        if (view->isRowHidden(r, QModelIndex()) == shown)
            view->setRowHidden(r, QModelIndex(), !shown);
    }
    view->setUpdatesEnabled(true);
}

bool PlaylistWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_filterBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            endFilter();
            return true;
        }
        // Enter plays the first row shown; Down goes into the list.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            if (auto *view = qobject_cast<QTreeView *>(m_playlist.widget())) {
                for (int r = 0; r < m_playlist.ItemCount(); ++r)
                    if (!view->isRowHidden(r, QModelIndex())) {
                        if (key == Qt::Key_Down) {
                            view->setCurrentIndex(view->model()->index(r, 0));
                            view->setFocus();
                        } else {
                            ItemActivate(r);
                        }
                        break;
                    }
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PlaylistWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeFilterBox();
}

} // namespace vireon
