// SPDX-License-Identifier: GPL-3.0-or-later
// The playlist window's menu commands: delete, sort, mode, sync, and the menu bar.
#include "playlist/PlaylistWindow.h"

#include "list/FolderScanner.h"
#include "list/ListExchange.h"
#include "list/RowOrder.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/picture/PictureElement.h"
#include "playback/Transport.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>

#include <numeric>

namespace vireon {

namespace {

// Larger than any list of 32,767 entries of real paths.
constexpr qint64 MaxImportBytes = qint64(64) << 20;

// Unchecks every item but the one at index, so an index outside the menu clears them all.
// setChecked emits toggled, not triggered, so calling this from a command's handler doesn't run
// the command again.
void CheckOnly(QMenu *menu, int index) {
    if (!menu)
        return;
    const QList<QAction *> items = menu->actions();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == index);
}

// A free function has no tr(), so the class's translation context is spelled out.
QString PlaylistFilter() {
    return QCoreApplication::translate("vireon::PlaylistWindow", "播放列表|*.m3u;*.m3u8;*.pls");
}

} // namespace

// Keeps only the address of dialogs, so it must outlive its use here. Each call adds connections:
// a second call with the same menus would run every command twice per click.
void PlaylistWindow::setMenus(const ListMenus &menus, Dialogs &dialogs, const QString &libraryHost) {
    m_menus = menus;
    m_dialogs = &dialogs;
    m_libraryHost = libraryHost;
    const std::pair<QMenu *, void (PlaylistWindow::*)(int)> handlers[] = {
        {menus.adds, &PlaylistWindow::mnuAdds_Click},   {menus.dels, &PlaylistWindow::mnuDels_Click},
        {menus.sorts, &PlaylistWindow::mnuSorts_Click}, {menus.modes, &PlaylistWindow::mnuModes_Click},
        {menus.same, &PlaylistWindow::mnuSame_Click},
    };
    for (const auto &[menu, handler] : handlers) {
        if (!menu)
            continue;
        connect(menu, &QMenu::triggered, this, [this, menu, handler](QAction *item) {
            // The position is looked up at the click, so inserting, moving or removing an item,
            // separators included, changes which command runs. An action not directly in this menu
            // gives -1 and is dropped.
            const int index = static_cast<int>(menu->actions().indexOf(item));
            if (index >= 0)
                (this->*handler)(index);
        });
    }
    // The mode menu shows the transport's play mode, however it was chosen.
    CheckOnly(menus.modes, static_cast<int>(m_transport.playMode()));
    // The lambda reads m_menus, not the parameter, because the caller's menus may be gone when the
    // signal arrives.
    connect(&m_transport, &Transport::playModeChanged, this,
            [this](PlayMode mode) { CheckOnly(m_menus.modes, static_cast<int>(mode)); });
    // addMenu takes no ownership, so clearing the context menu leaves the shared submenus alive.
    m_contextMenu->clear();
    for (QMenu *menu : {menus.adds, menus.dels, menus.sorts, menus.modes})
        if (menu)
            m_contextMenu->addMenu(menu);
}

// The cases follow the order of menuBarItems(), since one index picks both the item and its menu.
// Null stands for an unset menu as well as a wrong index.
QMenu *PlaylistWindow::menuOf(int index) const {
    switch (index) {
    case 0:
        return m_menus.adds;
    case 1:
        return m_menus.dels;
    case 2:
        return m_menus.sorts;
    case 3:
        return m_menus.modes;
    case 4:
        return m_menus.same;
    default:
        return nullptr;
    }
}

void PlaylistWindow::menuItemReleased(int Index, Qt::MouseButton Button) {
    const QList<PictureElement *> items = menuBarItems();
    if (Button != Qt::LeftButton || Index < 0 || Index >= items.size())
        return;
    QMenu *menu = menuOf(Index);
    if (!menu)
        return;
    const PictureElement *item = items[Index];
    // popup() returns at once; the chosen command comes later through the menu's triggered signal.
    menu->popup(item->mapToGlobal(QPoint(0, item->height())));
}

void PlaylistWindow::ItemActivate(int row) {
    const bool editorOpen = m_transport.editorOpen();
    if (m_playlist.ItemCount() > 0 && row >= 0 && row < m_playlist.ItemCount() && !editorOpen)
        Q_EMIT rowActivated(row);
    // Comes after the signal, so directly connected slots still see the old offset.
    m_state.LyricOffset = 0.0;
}

void PlaylistWindow::arrangeRows(const QList<int> &order) {
    // Taken before the rows change: order alone can't show what was removed. With count 3, order
    // {0, 2} means that old row 1 is gone and old row 2 is now row 1.
    const int count = m_playlist.ItemCount();
    if (m_playlist.ArrangeItems(order))
        m_transport.rowsArranged(order, count);
}

void PlaylistWindow::mnuDels_Click(int Index) {
    const int count = m_playlist.ItemCount();
    switch (Index) {
    case 0: {
        // Nothing selected: nothing to remove.
        const int selected = m_playlist.SelectedIndex();
        if (selected < 0 || selected >= count)
            return;
        // With four rows and row 1 selected, {0, 1, 2, 3} becomes {0, 2, 3}.
        QList<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        order.removeAt(selected);
        arrangeRows(order);
        break;
    }
    case 1: {
        // One path per row, empty ones included, so that positions in the list are row numbers, as
        // arrangeRows needs.
        QStringList paths;
        paths.reserve(count);
        for (int r = 0; r < count; ++r)
            paths.append(m_playlist.CellText(r, Column::Path));
        arrangeRows(WithoutDuplicates(paths));
        break;
    }
    case 2: {
        QList<int> states;
        states.reserve(count);
        for (int r = 0; r < count; ++r)
            states.append(m_playlist.ItemState(r));
        arrangeRows(RowsWithout(states, RowFailed));
        break;
    }
    case 3:
        // The track plays on; the next one is the first row added later
        // (the transport follows the clear).
        m_playlist.Clear();
        break;
    default:
        break;
    }
}

void PlaylistWindow::mnuSorts_Click(int Index) {
    // Guards the cast to SortOrder below.
    if (Index < 0 || Index > 4)
        return;
    // Also restores the mark when the checked item is clicked again, which Qt would leave
    // unchecked.
    CheckOnly(m_menus.sorts, Index);
    const int count = m_playlist.ItemCount();
    QList<SortKey> keys;
    keys.reserve(count);
    for (int r = 0; r < count; ++r)
        keys.append({m_playlist.CellText(r, Column::Title), m_playlist.CellText(r, Column::Artist),
                     m_playlist.ItemSerial(r)});
    arrangeRows(SortedOrder(static_cast<SortOrder>(Index), keys, m_random));
}

void PlaylistWindow::mnuModes_Click(int Index) {
    if (Index < 0 || Index > 4)
        return;
    // The check mark follows the transport's playModeChanged; a click on the
    // checked item, which Qt unchecks, changes no mode, so it is set again.
    m_transport.setPlayMode(static_cast<PlayMode>(Index));
    // Asks the transport instead of using Index, so the mark shows the mode in force.
    CheckOnly(m_menus.modes, static_cast<int>(m_transport.playMode()));
}

void PlaylistWindow::mnuSame_Click(int Index) {
    if (Index == 0)
        exportList();
    else if (Index == 1)
        importList();
}

void PlaylistWindow::exportList() {
    if (!m_dialogs)
        return;
    const QString name =
        m_dialogs->getSaveFileName(this, tr("上传列表"), tr("M3U8 播放列表|*.m3u8"), QStringLiteral("m3u8"));
    if (name.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export leaves an existing list as it was.
    QSaveFile file(name);
    const QByteArray bytes = EncodeM3u8(rows());
    // flush() before commit(): a full disk must not pass for a written list.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        // The two-argument arg() fills both places in one pass, so a file name containing "%2"
        // isn't itself filled in.
        m_dialogs->message(this, tr("播放列表导出失败：%1\n%2").arg(name, file.errorString()));
    }
}

// On false, list is left untouched; otherwise it is replaced, not added to.
bool PlaylistWindow::readListFile(const QString &name, ImportedList &list) {
    const QFileInfo info(name);
    QFile file(name);
    // A folder, a pipe or a device named like a list is no list.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // Reads 67,108,864 bytes at most; anything beyond is ignored without an error.
    const QByteArray bytes = file.read(MaxImportBytes);
    // Passes the list's own folder with a closing slash ("/a/b.m3u" gives "/a/") and the room
    // left. Only rows already present count against that room, not those still queued in the
    // scanner.
    list = DecodePlaylist(bytes, info.absolutePath() + u'/', m_codePage,
                          std::max(0, MaxListRows - m_playlist.ItemCount()));
    return true;
}

void PlaylistWindow::importList() {
    if (!m_dialogs)
        return;
    const QString name = m_dialogs->getOpenFileName(this, tr("下载列表"), PlaylistFilter());
    if (name.isEmpty())
        return;
    ImportedList list;
    if (!readListFile(name, list)) {
        m_dialogs->message(this, tr("无法读取播放列表：%1").arg(name));
        return;
    }
    // Only queues the entries: the scanner makes the rows off the UI thread, so the number
    // reported below counts entries handed over, and the rows may appear later.
    m_scanner->addEntries(list.entries);
    QString text = tr("已添加 %1 个条目").arg(list.entries.size());
    if (list.skipped > 0)
        text += tr("，%1 个无法使用的条目已跳过").arg(list.skipped);
    m_dialogs->inform(this, text);
}

} // namespace vireon
