// SPDX-License-Identifier: GPL-3.0-or-later
// The playlist window's events: activating rows, the menu bar, the context
// menu, files and folders dropped on it, and how it looks.
#include "MenuFixture.h"
#include "platform/picture/PictureElement.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vireon {
namespace {

using Events = MenuFixture;

// The rectangle is in the viewport's coordinates, so clicks go to the viewport and other uses have
// to map it.
QRect CellRect(TreeListControl &list, int row, int column) {
    return list.view()->visualRect(list.view()->model()->index(row, column));
}

TEST_F(Events, ADoubleClickOrEnterAsksForTheRowUnlessTheEditorIsOpen) {
    PlaylistWindow &w = open();
    rows({{"a", "", "/a"}, {"b", "", "/b"}, {"c", "", "/c"}});
    w.show();
    QSignalSpy started(&w, &PlaylistWindow::rowActivated);
    QWidget *viewport = list.view()->viewport();
    const QPoint second = CellRect(list, 1, 2).center();

    // A value other than zero, so that the reset by the activation can be seen.
    state.LyricOffset = 1.5;
    QTest::mouseClick(viewport, Qt::LeftButton, {}, second);
    EXPECT_EQ(started.count(), 0); // a single click selects, it starts nothing
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, second);
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.takeFirst().first().toInt(), 1);
    EXPECT_EQ(state.LyricOffset, 0.0);

    // The keys act on the current row, so it is set first. Return and the keypad's Enter are
    // different keys in Qt, and both have to ask for row 2.
    list.selectRow(2);
    QTest::keyClick(list.view(), Qt::Key_Return);
    QTest::keyClick(list.view(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(started.count(), 2);
    EXPECT_EQ(started[0].first().toInt(), 2);

    // With the editor open the request is held back, but the offset is still reset: 2.0 becomes
    // 0.0 while no signal comes.
    editor.open = true;
    started.clear();
    state.LyricOffset = 2.0;
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, second);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(state.LyricOffset, 0.0); // reset all the same
    editor.open = false;
    w.ItemActivate(7); // not a row
    EXPECT_EQ(started.count(), 0);
}

TEST_F(Events, ALeftReleaseOnAMenuBarItemOpensItsMenuBelowIt) {
    PlaylistWindow &w = open();
    w.resize(300, 300); // the menus fit under the bar on the offscreen screen
    w.move(0, 0);
    w.show();
    const QList<PictureElement *> items = w.menuBarItems();
    ASSERT_EQ(items.size(), 5);
    EXPECT_FALSE(items[2]->isVisible()); // the sort item stays hidden
    QMenu *menus[] = {menu.addMenu(), menu.removeMenu(), menu.sortMenu(), menu.modeMenu(), menu.syncMenu()};
    // Item 2 is left out because it is hidden; it is tried below through menuItemReleased.
    for (int i : {0, 1, 3, 4}) {
        SCOPED_TRACE(i);
        // The right button goes first, while the menu is still closed, so a menu it opened would
        // be noticed.
        QTest::mouseClick(items[i], Qt::RightButton);
        EXPECT_FALSE(menus[i]->isVisible());
        QTest::mouseClick(items[i], Qt::LeftButton);
        ASSERT_TRUE(menus[i]->isVisible());
        // The menu's top left corner meets the item's bottom left corner, both in screen
        // coordinates.
        EXPECT_EQ(menus[i]->geometry().topLeft(), items[i]->mapToGlobal(QPoint(0, items[i]->height())));
        // An open popup takes the mouse input, so it is closed before the next item is clicked.
        menus[i]->close();
    }
    w.menuItemReleased(2, Qt::LeftButton); // the hidden item, when something releases on it
    EXPECT_TRUE(menu.sortMenu()->isVisible());
    menu.sortMenu()->close();
    // The items are numbered 0 to 4. One past the end and one before the start have to be ignored
    // without reaching outside the list.
    w.menuItemReleased(5, Qt::LeftButton);
    w.menuItemReleased(-1, Qt::LeftButton);
}

TEST_F(Events, TheContextMenuHoldsTheAddDeleteSortAndModeMenus) {
    PlaylistWindow &w = open();
    QList<QMenu *> submenus;
    for (QAction *a : w.contextMenu()->actions())
        submenus << a->menu();
    EXPECT_EQ(submenus,
              (QList<QMenu *>{menu.addMenu(), menu.removeMenu(), menu.sortMenu(), menu.modeMenu()}));
    // With this policy the view emits a signal for the request instead of handling it itself,
    // which lets the window show its own menu.
    EXPECT_EQ(list.view()->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(Events, DroppedFilesAndFoldersAreAddedInTheOrderDropped) {
    FolderTree tree;
    PlaylistWindow &w = open();
    w.show();
    QMimeData data;
    // The web address is left out of the result. The text file is taken because it was dropped by
    // itself, though a folder scan passes over such files; the folder gives the one file inside
    // it.
    data.setUrls({QUrl::fromLocalFile(tree.path("notes.txt")), QUrl::fromLocalFile(tree.path("y.wma")),
                  QUrl(QStringLiteral("http://not.a/file.mp3")), QUrl::fromLocalFile(tree.path("a.mp3"))});
    // Over the list: the list takes only its own rows' moves, so the window gets it.
    QWidget *viewport = list.view()->viewport();
    // Sent to the viewport, the event has to travel up to the window to be accepted. The drop
    // below is sent to the window directly.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The rows are read off the UI thread, so the list is not complete when the drop returns.
    waitForRows();
    EXPECT_EQ(column(7), (QStringList{tree.path("notes.txt"), tree.path("y.wma/e.wma"), tree.path("a.mp3")}));
    // Without a tag the title is the file name less its ending. The tagged file's title is Song
    // "A", and its quotes are gone in the list.
    EXPECT_EQ(column(2), (QStringList{"notes", "e", "Song A"}));

    QMimeData text;
    // The text looks like a path, but the data carries no URLs, so the drag is refused.
    text.setText(QStringLiteral("/etc/passwd"));
    QDragEnterEvent other(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST_F(Events, DroppedNamesInTheCodePageAreFoundAndShownDecoded) {
    // A file manager sends a GBK name (B8E8 is 歌, C0CF B8E8 老歌) as its
    // percent-encoded bytes: a file, and a folder walked with its files.
    QTemporaryDir music;
    const QByteArray root = QFile::encodeName(music.path());
    // The names are made with system calls on raw bytes, because QFile takes a QString and would
    // encode the name again. The "/" and "." after the escapes also end them; a hex digit there
    // would be read as part of the escape.
    ASSERT_EQ(::mkdir(root + "/\xC0\xCF\xB8\xE8", 0755), 0);
    for (const QByteArray &name : {root + "/\xB8\xE8.mp3", root + "/\xC0\xCF\xB8\xE8/\xB8\xE8.flac"}) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    PlaylistWindow &w = open();
    w.show();
    QMimeData data;
    // Written as URL text so that the bytes B8 E8 stay as they are. QUrl::fromLocalFile starts
    // from a QString and would give the UTF-8 bytes of the name instead.
    data.setUrls({QUrl(QStringLiteral("file://") + music.path() + QStringLiteral("/%B8%E8.mp3")),
                  QUrl(QStringLiteral("file://") + music.path() + QStringLiteral("/%C0%CF%B8%E8"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list.view()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &drop);
    EXPECT_TRUE(drop.isAccepted());
    waitForRows();
    // Both the file's own name and the folder's name must come out decoded, and the titles in
    // column 2 follow from the decoded file names.
    EXPECT_EQ(column(7), (QStringList{music.filePath(QStringLiteral("歌.mp3")),
                                      music.filePath(QStringLiteral("老歌/歌.flac"))}));
    EXPECT_EQ(column(2), (QStringList{QStringLiteral("歌"), QStringLiteral("歌")}));
}

TEST_F(Events, AFullListTakesWhatFitsOfAFolder) {
    FolderTree tree;
    open();
    // Blank rows leave room for exactly two more. The tree's scan has six files, so b.wma and
    // Music/d.wma fit, and the last row holds entry 1 of the scan.
    list.AddItems(QList<QStringList>(MaxListRows - 2));
    // The scripted answer has to be in place before the command runs, since the command asks for
    // the folder.
    dialogs.folderAnswers << tree.root();
    menu.addActions()[1]->trigger();
    waitForRows();
    EXPECT_EQ(list.ItemCount(), MaxListRows);
    EXPECT_EQ(list.CellText(MaxListRows - 1, 7), tree.expectedScan()[1]);
    // Cutting the scan short must still end the adding, or the window would go on reporting that
    // rows are on their way.
    EXPECT_FALSE(window->addingRows());
}

TEST_F(Events, AScreenshotOfEveryKindOfRow) {
    PlaylistWindow &w = open();
    rows({{"夜来香", "李香兰", "/1.mp3"},
          {"月亮代表我的心", "邓丽君", "/2.mp3"},
          {"失败的歌", "无名", "/3.mp3"},
          {"天涯歌女", "周璇", "/4.mp3"},
          {"夜上海", "周璇", "/5.mp3"},
          {"选中的歌", "歌手", "/6.mp3"}});
    // Row 1 plays, row 2 has failed and row 5 is selected, so the picture shows these states
    // beside plain rows.
    playing(1);
    list.setItemState(2, RowFailed);
    list.selectRow(5);
    w.show();
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    // Kept for a look when asked for: VIREON_SCREENSHOTS=<folder>.
    const QString folder = qEnvironmentVariable("VIREON_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("playlist.png"))));
    }
    // The point lies two pixels in from the cell's top right corner, away from the short title, so
    // it hits the background. It is mapped from the viewport through the screen to the window,
    // because the image is of the window. Image pixels and widget coordinates agree at a device
    // pixel ratio of 1.
    const QColor selected = image.pixelColor(w.mapFromGlobal(
        list.view()->viewport()->mapToGlobal(CellRect(list, 5, 2).topRight() + QPoint(-2, 2))));
    EXPECT_EQ(selected, QColor(38, 100, 199));
}

} // namespace
} // namespace vireon
