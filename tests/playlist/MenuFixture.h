// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../list/FolderTree.h"
#include "PlaylistFixture.h"
#include "mainwindow/PopupMenus.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/list/TreeListControl.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

namespace vireon {

// The playlist window over the real list control, with the menus of the
// PopupMenus form and dialogs that answer from a script.
class MenuFixture : public PlaylistFixture<TreeListControl> {
protected:
    PlaylistWindow &open() {
        PlaylistWindow &w = load();
        w.setMenus({menu.addMenu(), menu.removeMenu(), menu.sortMenu(), menu.modeMenu(), menu.syncMenu()},
                   dialogs, QStringLiteral("music.example.com"));
        return w;
    }
    // Rows of these titles, artists and paths, as the list file gives them.
    void rows(std::initializer_list<std::tuple<const char *, const char *, const char *>> rows) {
        QList<QStringList> cells;
        for (const auto &[title, artist, path] : rows)
            cells.append({QString(), QString(), QString::fromUtf8(title), QString(),
                          QString::fromUtf8(artist), QString(), QStringLiteral("00:00"),
                          QString::fromUtf8(path)});
        list.AddItems(cells);
    }
    // The row starts and plays: the monitor's first playing tick marks it.
    void playing(int row) {
        transport.startRow(row);
        player.finishOpen(100);
        transport.monitor().tick();
    }
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < list.ItemCount(); ++r)
            out << list.CellText(r, c);
        return out;
    }
    // Waits until every row queued off the UI thread has arrived.
    void waitForRows() {
        if (!window->addingRows())
            return;
        QSignalSpy added(window.get(), &PlaylistWindow::rowsAdded);
        ASSERT_TRUE(added.wait(10000));
    }
    static QList<bool> checks(const QList<QAction *> &items) {
        QList<bool> out;
        for (QAction *a : items)
            out << a->isChecked();
        return out;
    }

    PopupMenus menu;
    ScriptedDialogs dialogs;
};

} // namespace vireon
