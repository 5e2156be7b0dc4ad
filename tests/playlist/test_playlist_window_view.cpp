// SPDX-License-Identifier: GPL-3.0-or-later
// The playlist window over the real list control, painted offscreen.
#include "PlaylistFixture.h"
#include "list/ListFile.h"
#include "list/RowColours.h"
#include "platform/list/TreeListControl.h"

#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>

namespace vireon {
namespace {

using WithTheRealList = PlaylistFixture<TreeListControl>;

// Red sits in the lowest byte and blue in the third: 0xC76426 gives red 38, green 100, blue 199.
// The shift binds tighter than the mask, so no brackets are needed.
QColor Colour(quint32 bgr) { return QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF)); }

// The background of a cell, away from its text.
QColor Background(const QImage &image, const QTreeView &view, int row, int column) {
    // visualRect() counts from the corner of the viewport, so the image must be a grab of the
    // viewport, and the row must be scrolled into view. In a line column one pixel wide, right()
    // equals left(), and right() - 1 would already lie in the column before it; hence the other
    // branch.
    const QRect cell = view.visualRect(view.model()->index(row, column));
    return image.pixelColor(cell.width() > 2 ? cell.right() - 1 : cell.left(), cell.center().y());
}

TEST_F(WithTheRealList, ColumnsAndPlacement) {
    PlaylistWindow &w = load();
    EXPECT_EQ(w.geometry(), QRect(100, 178, 300, 494));
    QTreeView &view = *list.view();
    EXPECT_EQ(view.window(), &w);
    const char *keys[] = {"id", "l1", "title", "l2", "artist", "l3", "time", "filaname"};
    const char *captions[] = {"序号", "", "歌名", "", "歌手", "", "时间", ""};
    const int widths[] = {35, 1, 145, 1, 50, 1, 45};
    ASSERT_EQ(view.model()->columnCount(), 8);
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(list.columnKey(c), QString::fromUtf8(keys[c]));
        EXPECT_EQ(view.model()->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(captions[c]));
        // The path column is hidden and has no entry in widths, so the index must stop at 6.
        if (c < 7) {
            EXPECT_FALSE(view.isColumnHidden(c));
            EXPECT_EQ(view.columnWidth(c), widths[c]);
        }
        EXPECT_EQ(view.header()->sectionResizeMode(c) == QHeaderView::Fixed, c == 1 || c == 3 || c == 5);
    }
    EXPECT_TRUE(view.isColumnHidden(7));
}

TEST_F(WithTheRealList, PaintedRowsShowTheirPositionInTheColoursOfTheirState) {
    // The file has to be written before load(), which reads the rows from it.
    WriteBytes(listPath, EncodeListFile({{"a", "", "00:00", "/a"},
                                         {"b", "", "00:00", "/b"},
                                         {"c", "", "00:00", "/c"},
                                         {"d", "", "00:00", "/d"}},
                                        CodePage()));
    load();
    QTreeView &view = *list.view();
    list.setItemState(2, RowPlaying);
    list.setItemState(3, RowFailed);
    list.selectRow(3);

    // The spy starts after the states and the selection are set, as those may change data
    // themselves; it counts only what painting does.
    QSignalSpy writes(view.model(), &QAbstractItemModel::dataChanged);
    const QImage image = view.viewport()->grab().toImage();
    EXPECT_EQ(writes.count(), 0); // painting writes nothing back, so it does not paint again
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(view.model()->index(r, 0).data().toString(), QString::number(r + 1));

    EXPECT_EQ(Background(image, view, 0, 2), Colour(Bgr(255, 255, 255)));
    EXPECT_EQ(Background(image, view, 1, 2), Colour(Bgr(241, 249, 252)));
    EXPECT_EQ(Background(image, view, 2, 2), Colour(Bgr(235, 242, 254)));
    // By its place this row would be tinted like row 1, and by its selection blue. The failed
    // state wins over both.
    EXPECT_EQ(Background(image, view, 3, 2), Colour(Bgr(255, 255, 255))); // selected but failed
    EXPECT_EQ(Background(image, view, 0, 1), Colour(Bgr(186, 214, 229)));

    list.RemoveItem(0);
    EXPECT_EQ(view.model()->index(0, 0).data().toString(), QStringLiteral("1"));
    // Loaded rows are numbered from 0, so b, the second, was given "1.". The shown "1" is worked
    // out from its present place instead, and the two only happen to agree here.
    EXPECT_EQ(list.CellText(0, 0), QStringLiteral("1.")); // the number the row was given
}

TEST_F(WithTheRealList, AListOf32767RowsLoadsAndScrolls) {
    QList<ListRow> rows;
    for (int i = 0; i < MaxListRows; ++i)
        rows.append({QStringLiteral("第%1首").arg(i), QStringLiteral("歌手"), QStringLiteral("00:00"),
                     QStringLiteral("/music/%1.mp3").arg(i)});
    WriteBytes(listPath, EncodeListFile(rows, CodePage()));
    load();
    ASSERT_EQ(list.ItemCount(), MaxListRows);
    EXPECT_EQ(list.CellText(MaxListRows - 1, 2), rows.last().title);

    QTreeView &view = *list.view();
    // Without scrolling, the last row would lie outside the viewport and its pixels could not be
    // read.
    view.scrollToBottom();
    const QImage image = view.viewport()->grab().toImage();
    const int last = MaxListRows - 1;
    const QRect cell = view.visualRect(view.model()->index(last, 2));
    EXPECT_TRUE(view.viewport()->rect().contains(cell)) << cell.y();
    EXPECT_EQ(view.model()->index(last, 0).data().toString(), QStringLiteral("32767"));
    // The tint falls on odd indexes: the last row is 32766, even and white, and the one above it
    // is tinted.
    EXPECT_EQ(Background(image, view, last, 2), Colour(Bgr(255, 255, 255)));
    EXPECT_EQ(Background(image, view, last - 1, 2), Colour(Bgr(241, 249, 252)));
}

TEST_F(WithTheRealList, TheListKeepsItsViewWhenTheWindowGoes) {
    load();
    list.AddItems(QList<QStringList>(3));
    // The view sits inside the window, and Qt deletes children along with their parent. The view
    // must therefore leave the window before it is destroyed, and the list must stop asking it for
    // colours.
    window.reset();
    ASSERT_NE(list.view(), nullptr);
    list.view()->viewport()->grab(); // paints without asking the window that is gone
    EXPECT_EQ(list.ItemCount(), 3);
}

} // namespace
} // namespace vireon
