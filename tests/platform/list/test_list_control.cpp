// SPDX-License-Identifier: GPL-3.0-or-later
// The list control's contract, held by the real control and the fake alike,
// then what only the real one does: painting, activation, fonts, long lists.
#include "FakeListControl.h"
#include "platform/list/TreeListControl.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <set>

namespace vireon {
namespace {

using namespace Qt::StringLiterals;

// The two controls select a row by different methods; these overloads give the shared tests one
// name for both, with -1 for no row.
void Select(FakeListControl &list, int row) { list.select(row); }
void Select(TreeListControl &list, int row) { list.selectRow(row); }

// Each TYPED_TEST below runs once with the fake and once with the real control. The base depends
// on the template parameter, so the tests reach the list through this->list.
template <typename List> class ListContract : public ::testing::Test {
protected:
    ListContract() {
        for (int c = 0; c < ListControl::CellCount; ++c)
            list.AddColumn(QStringLiteral("c%1").arg(c), QString(), 0, 20, true, true);
    }
    List list;
};

using Lists = ::testing::Types<FakeListControl, TreeListControl>;
TYPED_TEST_SUITE(ListContract, Lists);

TYPED_TEST(ListContract, RowsHoldCellsAndAState) {
    auto &list = this->list;
    EXPECT_EQ(list.AddItem(), 0);
    // Returns the index of the first row added, 1 here. A row with fewer than eight texts leaves
    // its other cells empty, and a ninth text is dropped.
    EXPECT_EQ(
        list.AddItems({{"0.", "", "t", "", "a"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9 dropped"}}), 1);
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.CellText(1, 2), QStringLiteral("t"));
    EXPECT_EQ(list.CellText(1, 7), QString());
    EXPECT_EQ(list.CellText(2, 7), QStringLiteral("8"));
    list.setCellText(0, 7, QStringLiteral("/m/x.mp3"));
    EXPECT_EQ(list.CellText(0, 7), QStringLiteral("/m/x.mp3"));
    list.setItemState(2, RowFailed);
    EXPECT_EQ(list.ItemState(2), RowFailed);
    EXPECT_EQ(list.ItemState(0), RowNormal);

    list.RemoveItem(1);
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.ItemState(1), RowFailed); // the state moves up with its row
    list.Clear();
    EXPECT_EQ(list.ItemCount(), 0);
}

TYPED_TEST(ListContract, AnIndexOutsideTheRowsIsHarmless) {
    auto &list = this->list;
    list.AddItem();
    // With one row, 1 is the first index past the end. Reads there give the same as an empty,
    // normal, unselected row.
    for (int row : {-1, 1, 99999}) {
        SCOPED_TRACE(row);
        list.setCellText(row, 2, QStringLiteral("x"));
        list.setItemState(row, RowPlaying);
        list.RemoveItem(row);
        EXPECT_EQ(list.CellText(row, 2), QString());
        EXPECT_EQ(list.ItemState(row), RowNormal);
        EXPECT_FALSE(list.ItemFlag(row));
    }
    // Columns run from 0 to 7, so these are the nearest ones outside on either side.
    list.setCellText(0, -1, QStringLiteral("x"));
    list.setCellText(0, 8, QStringLiteral("x"));
    EXPECT_EQ(list.CellText(0, 8), QString());
    EXPECT_EQ(list.ItemCount(), 1);
}

TYPED_TEST(ListContract, SelectionIsOneRowOrNone) {
    auto &list = this->list;
    EXPECT_EQ(list.SelectedIndex(), -1);
    // Three empty lists make three rows without text. Adding rows must not select one by itself.
    list.AddItems(QList<QStringList>(3));
    EXPECT_EQ(list.SelectedIndex(), -1);
    Select(list, 2);
    EXPECT_EQ(list.SelectedIndex(), 2);
    EXPECT_TRUE(list.ItemFlag(2));
    EXPECT_FALSE(list.ItemFlag(1));
    Select(list, 0);
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_FALSE(list.ItemFlag(2));
    Select(list, -1);
    EXPECT_EQ(list.SelectedIndex(), -1);
    // Removing the selected row leaves no selection; it does not pass to the row that takes its
    // place.
    Select(list, 1);
    list.RemoveItem(1);
    EXPECT_EQ(list.SelectedIndex(), -1);
}

// rowsEdited goes with changes to rows or to the title, artist, time and path cells; RowsChanged
// goes with rows that change their index or disappear. Appended rows raise the first alone,
// because the rows already there keep their indexes.
TYPED_TEST(ListContract, SignalsTellWhatTheListFileKeepsAndWhenRowsMoved) {
    auto &list = this->list;
    QSignalSpy edited(&list, &ListControl::rowsEdited);
    QSignalSpy moved(&list, &ListControl::RowsChanged);
    struct Step {
        const char *name;
        std::function<void()> act;
        int edits, moves;
    };
    // The steps share one list and build on each other. After the first two it holds four rows, so
    // a move to 3 is the last valid one and a move to 4 must do nothing. Removing one leaves three
    // for the clear, and the second clear finds the list empty.
    const Step steps[] = {
        {"add", [&] { list.AddItem(); }, 1, 0},
        {"add three at once", [&] { list.AddItems(QList<QStringList>(3)); }, 1, 0},
        {"add none", [&] { list.AddItems({}); }, 0, 0},
        {"title", [&] { list.setCellText(0, 2, QStringLiteral("t")); }, 1, 0},
        {"the same title", [&] { list.setCellText(0, 2, QStringLiteral("t")); }, 0, 0},
        {"artist, time, path",
         [&] {
             list.setCellText(0, 4, QStringLiteral("a"));
             list.setCellText(0, 6, QStringLiteral("01:00"));
             list.setCellText(0, 7, QStringLiteral("/p"));
         },
         3, 0},
        {"number and separators",
         [&] {
             list.setCellText(0, 0, QStringLiteral("9."));
             list.setCellText(0, 1, QStringLiteral("x"));
         },
         0, 0},
        {"state", [&] { list.setItemState(0, RowPlaying); }, 0, 0},
        {"move", [&] { list.moveItem(0, 3); }, 1, 1},
        {"move outside the rows", [&] { list.moveItem(0, 4); }, 0, 0},
        {"remove", [&] { list.RemoveItem(0); }, 1, 1},
        {"clear", [&] { list.Clear(); }, 1, 1},
        {"clear an empty list", [&] { list.Clear(); }, 0, 0},
        {"add read rows",
         [&] {
             list.AddListRows({{"t", "a", "00:01", "/p"}, {}}, 1);
         },
         1, 0},
        {"add no read rows", [&] { list.AddListRows({}, 1); }, 0, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared before every step, so the counts belong to that step alone.
        edited.clear();
        moved.clear();
        s.act();
        EXPECT_EQ(edited.count(), s.edits);
        EXPECT_EQ(moved.count(), s.moves);
    }
}

// Rows as the list file reader gives them take the same cells as rows given
// by their texts, numbered as 16-bit numbers, and mix with rows added before.
TYPED_TEST(ListContract, ReadRowsTakeTheirCellsAndNumbers) {
    auto &list = this->list;
    list.AddItems({{"x", "", "before"}});
    // The four texts go to cells 2, 4, 6 and 7. A row with no texts still takes a number, and
    // quotes in a title are kept as they are.
    QList<ListRow> read = {
        {u"春天"_s, u"歌手"_s, u"03:15"_s, u"/m/春天.mp3"_s}, {}, {"t\"\"", "a", "", "http://h/s"}};
    // Numbering starts at 32766 for the first row read, reaches 32767 for the second and wraps to
    // -32768 for the third. The return value is 1 because one row was there before.
    EXPECT_EQ(list.AddListRows(std::move(read), 32766), 1);
    const QStringList want[] = {
        {"x", "", "before", "", "", "", "", ""},
        {u"32766."_s, {}, u"春天"_s, {}, u"歌手"_s, {}, u"03:15"_s, u"/m/春天.mp3"_s},
        {"32767.", "", "", "", "", "", "", ""},
        {"-32768.", "", "t\"\"", "", "a", "", "", "http://h/s"},
    };
    ASSERT_EQ(list.ItemCount(), 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < ListControl::CellCount; ++c)
            EXPECT_EQ(list.CellText(r, c), want[r].value(c)) << "row " << r << " column " << c;
    // Serials grow in the order the rows were added, whichever call added them.
    EXPECT_LT(list.ItemSerial(0), list.ItemSerial(1));
    EXPECT_LT(list.ItemSerial(2), list.ItemSerial(3));
    // The number comes from the second argument and not from the title, although both are 0 here.
    EXPECT_EQ(list.AddListRows({{"0", "", "", ""}}, 0), 4);
    EXPECT_EQ(list.CellText(4, 0), QStringLiteral("0."));
    list.RemoveItem(1);
    EXPECT_EQ(list.CellText(1, 0), QStringLiteral("32767.")) << "the number stays with its row";
}

// The number column and the separators hold any text, not only the "N." and
// the empty ones the playlist writes, and keep it through every change of rows.
TYPED_TEST(ListContract, EveryCellGivesBackTheTextSetInIt) {
    auto &list = this->list;
    // Some of these are the plain form of an integer with a dot; others would be altered by a trip
    // through a number, such as "007.", "+7." and "-0.", and 2147483648 is one past the largest
    // signed 32-bit value. All must come back letter for letter.
    const QStringList numbers = {"7.",  "0.", "-3.", "007.", "7",           "7.0.",        "+7.",
                                 "-0.", ".",  "x.",  " 7.",  "2147483647.", "2147483648.", ""};
    QList<QStringList> rows;
    // The number text is also part of cells 1 and 7, so a cell that ends up in the wrong row is
    // noticed.
    for (const QString &n : numbers)
        rows.append({n, "s1 " + n, "t", "", "a", "s5", "00:01", "/m/" + n});
    list.AddItems(rows);
    // Each entry of order is the index in rows of the row expected at that place. An ASSERT inside
    // the lambda leaves only the lambda.
    auto expectRows = [&](const QList<int> &order) {
        ASSERT_EQ(list.ItemCount(), order.size());
        for (int r = 0; r < order.size(); ++r) {
            const QStringList &want = rows[order[r]];
            for (int c = 0; c < ListControl::CellCount; ++c)
                EXPECT_EQ(list.CellText(r, c), want.value(c)) << "row " << r << " column " << c;
        }
    };
    expectRows({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});

    list.setCellText(2, 0, QStringLiteral("12."));
    list.setCellText(2, 3, QStringLiteral("s3"));
    list.setCellText(3, 0, QStringLiteral("8."));
    list.setCellText(4, 1, QString());
    // The same edits are made in the expected rows, so the later comparison covers replaced
    // numbers, a filled separator and an emptied one.
    rows[2][0] = "12.";
    rows[2][3] = "s3";
    rows[3][0] = "8.";
    rows[4][1] = "";
    // The move gives 1 2 3 4 5 0 6 and on to 13. Removing the first row then leaves 2 at the top
    // and thirteen rows in all.
    list.moveItem(0, 5);
    list.RemoveItem(0);
    // Takes the last row, 13, to the top and leaves out index 11, which holds row 12, so twelve
    // rows remain.
    ASSERT_TRUE(list.ArrangeItems({12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    expectRows({13, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, 11});
}

TYPED_TEST(ListContract, AMovedRowTakesItsCellsAndStateAlong) {
    auto &list = this->list;
    list.AddItems({{"", "", "a"}, {"", "", "b"}, {"", "", "c"}, {"", "", "d"}});
    list.setItemState(0, RowPlaying);
    // The second argument is the index the row has afterwards: moving 0 to 2 turns a b c d into b
    // c a d.
    ASSERT_TRUE(list.moveItem(0, 2));
    EXPECT_EQ(
        QStringList({list.CellText(0, 2), list.CellText(1, 2), list.CellText(2, 2), list.CellText(3, 2)}),
        QStringList({"b", "c", "a", "d"}));
    EXPECT_EQ(list.ItemState(2), RowPlaying);
    // Moving the last row to the top pushes the others down by one, so the playing row goes from
    // index 2 to 3.
    ASSERT_TRUE(list.moveItem(3, 0));
    EXPECT_EQ(list.CellText(0, 2), QStringLiteral("d"));
    EXPECT_EQ(list.ItemState(3), RowPlaying);
}

// The argument lists old indexes in their new order, and a row whose index is not listed is
// removed. What belongs to a row, its serial and selection included, follows it to the new index.
TYPED_TEST(ListContract, ArrangedRowsTakeTheirCellsStateSerialAndSelectionAlong) {
    auto &list = this->list;
    list.AddItems({{"", "", "a"}, {"", "", "b"}, {"", "", "c"}, {"", "", "d"}});
    const QList<quint64> serials = {list.ItemSerial(0), list.ItemSerial(1), list.ItemSerial(2),
                                    list.ItemSerial(3)};
    EXPECT_TRUE(serials[0] < serials[1] && serials[1] < serials[2] && serials[2] < serials[3]);
    list.setItemState(1, RowPlaying);
    Select(list, 3);
    QSignalSpy edited(&list, &ListControl::rowsEdited);
    QSignalSpy moved(&list, &ListControl::RowsChanged);

    // Row 0 goes; out-of-range and repeated indexes are ignored.
    ASSERT_TRUE(list.ArrangeItems({3, 1, 9, 2, 3, -1}));
    // Two rows change places and one goes, yet each signal comes once for the whole call.
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(moved.count(), 1);
    ASSERT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(QStringList({list.CellText(0, 2), list.CellText(1, 2), list.CellText(2, 2)}),
              QStringList({"d", "b", "c"}));
    EXPECT_EQ(list.ItemState(1), RowPlaying);
    EXPECT_EQ(list.ItemSerial(0), serials[3]);
    // Row d was selected at index 3 and now stands at 0, so the selection has followed it.
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_EQ(list.AddItem(), 3);
    EXPECT_GT(list.ItemSerial(3), serials[3]); // a later row, a larger serial

    EXPECT_FALSE(list.ArrangeItems({0, 1, 2, 3})); // nothing changes: nothing raised
    EXPECT_EQ(moved.count(), 1);
    ASSERT_TRUE(list.ArrangeItems({1, 2}));
    EXPECT_EQ(list.SelectedIndex(), -1); // the selected row went
    // Two rows are left, so 5 is outside them; 0 is the serial given for no row.
    EXPECT_EQ(list.ItemSerial(5), 0u);
}

// Records every cell it is asked for and paints it in one colour.
class RecordingSink : public ICustomDraw {
public:
    // The colours are passed in and out by the same references: what comes in is the control's
    // default, kept here before it is overwritten. Both colours read the same in RGB and in BGR
    // order, so the checks do not depend on the byte order.
    bool CustomDraw(int ItemIndex, int ColumnIndex, quint32 &BackColor, quint32 &ForeColor) override {
        asked.insert({ItemIndex, ColumnIndex});
        defaultsBack = BackColor;
        defaultsFore = ForeColor;
        BackColor = 0xFF00FF; // magenta
        ForeColor = 0x00FF00;
        return true;
    }
    // A set, so a cell painted more than once counts once and the order of painting does not
    // matter.
    std::set<std::pair<int, int>> asked;
    quint32 defaultsBack = 0, defaultsFore = 0;
};

class RealList : public ::testing::Test {
protected:
    // The seven visible columns add up to 278 pixels, which fits the view's 300, so they can all
    // be painted without scrolling sideways. The alignment cycles through 0, 1 and 2, the even
    // columns can be resized, and column 7 is hidden.
    RealList() {
        const int widths[] = {35, 1, 145, 1, 50, 1, 45, 0};
        for (int c = 0; c < 8; ++c)
            list.AddColumn(QStringLiteral("c%1").arg(c), QStringLiteral("h%1").arg(c), c % 3, widths[c],
                           c % 2 == 0, c != 7);
        list.view()->resize(300, 400);
    }
    // Grabbing renders the viewport into an image even while the view is not shown.
    QImage paint() { return list.view()->viewport()->grab().toImage(); }
    // visualRect is in viewport coordinates, the same ones paint() uses for its image, so the
    // rectangle can pick pixels and also serve as a place to click.
    QRect cell(int row, int column) {
        return list.view()->visualRect(list.view()->model()->index(row, column));
    }

    TreeListControl list;
    RecordingSink sink;
};

TEST_F(RealList, TheSinkIsAskedForEveryPaintedCellAndItsColoursAreUsed) {
    list.AddItems({{"", "", "a"}, {"", "", "b"}});
    // One row is selected so that the defaults seen by the sink can be checked for selection
    // colours.
    list.selectRow(1);
    list.setCustomDrawSink(&sink);

    const QImage plain = paint();
    EXPECT_TRUE(sink.asked.empty()); // custom draw is off until enabled
    EXPECT_NE(plain.pixelColor(cell(0, 2).right() - 1, cell(0, 2).center().y()), QColor(255, 0, 255));

    list.setCustomDrawEnabled(true);
    const QImage image = paint();
    std::set<std::pair<int, int>> expected;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c) // the hidden path column is not painted
            expected.insert({r, c});
    EXPECT_EQ(sink.asked, expected);
    // The defaults carry no selection colours: the sink decides those.
    EXPECT_EQ(sink.defaultsBack, 0xFFFFFFu);
    EXPECT_EQ(sink.defaultsFore, 0x000000u);
    // Sampled at the right edge, clear of text: column 0 is left-aligned, column 2 is centred over
    // a single letter, and 1 and 4 are empty in this row.
    for (int c : {0, 1, 2, 4})
        EXPECT_EQ(image.pixelColor(cell(1, c).right(), cell(1, c).center().y()), QColor(255, 0, 255)) << c;
}

TEST_F(RealList, AVeryLongCellPaintsAsItsFirstCharactersDo) {
    // Only what the cell can show is laid out, so a title of millions of
    // characters (a hostile list file) paints as fast as a short one, and
    // looks the same as its visible start.
    const QString longTitle = QString(4'000'000, u'歌');
    // Both rows hold the same text in a centred and a right-aligned column. Even 400 characters
    // are far wider than either cell, so the two rows should differ in nothing that can be seen.
    list.AddItems(
        {{"", "", longTitle, "", longTitle}, {"", "", longTitle.left(400), "", longTitle.left(400)}});
    const QImage image = paint();
    for (int c : {2, 4}) {
        // Images of different sizes would differ whatever was painted, so the sizes are compared
        // first.
        ASSERT_EQ(cell(0, c).size(), cell(1, c).size());
        EXPECT_EQ(image.copy(cell(0, c)), image.copy(cell(1, c))) << c;
    }
}

TEST_F(RealList, ColumnZeroShowsThePositionAndPaintingWritesNothing) {
    list.AddItems({{"5."}, {"6."}, {"7."}});
    list.setCustomDrawSink(&sink);
    list.setCustomDrawEnabled(true);
    // A paint that wrote to the model would raise dataChanged, which makes a view repaint, so
    // painting could keep setting off more painting.
    QSignalSpy changes(list.view()->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy edited(&list, &ListControl::rowsEdited);
    paint();
    paint();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(edited.count(), 0);
    // The row that stored "6." is now first: the view shows its position, 1, while CellText still
    // gives the stored text.
    list.RemoveItem(0);
    EXPECT_EQ(list.view()->model()->index(0, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(list.view()->model()->index(1, 0).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(list.CellText(0, 0), QStringLiteral("6."));
}

TEST_F(RealList, ADoubleClickActivatesTheRow) {
    list.AddItems(QList<QStringList>(3));
    list.view()->show();
    QSignalSpy activated(&list, &ListControl::ItemActivate);
    // A widget's double click comes after a press and a release.
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, cell(1, 2).center());
    QTest::mouseDClick(list.view()->viewport(), Qt::LeftButton, {}, cell(1, 2).center());
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().first().toInt(), 1);
    // Three rows fill only the top of the 400 pixels, so y = 390 is empty space and must activate
    // nothing.
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, QPoint(10, 390)); // below the rows
    QTest::mouseDClick(list.view()->viewport(), Qt::LeftButton, {}, QPoint(10, 390));
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(RealList, EnterActivatesTheCurrentRow) {
    list.AddItems(QList<QStringList>(3));
    list.view()->show();
    QSignalSpy activated(&list, &ListControl::ItemActivate);
    // Without a current row there is no index to send, so the key must raise no signal.
    QTest::keyClick(list.view(), Qt::Key_Return); // no current row yet
    EXPECT_EQ(activated.count(), 0);
    list.selectRow(2);
    QTest::keyClick(list.view(), Qt::Key_Return);
    QTest::keyClick(list.view(), Qt::Key_Enter, Qt::KeypadModifier);
    // Up goes from row 2 to row 1, which the third activation reports. This shows that handling
    // Enter leaves the view's other keys working.
    QTest::keyClick(list.view(), Qt::Key_Up); // still moves the current row
    QTest::keyClick(list.view(), Qt::Key_Return);
    ASSERT_EQ(activated.count(), 3);
    EXPECT_EQ(activated[0].first().toInt(), 2);
    EXPECT_EQ(activated[1].first().toInt(), 2);
    EXPECT_EQ(activated[2].first().toInt(), 1);
}

// Checks the settings made in the fixture. Alignment 0, 1 and 2 stand for left, right and centre;
// the mask removes the vertical part, which is not compared. The columns that cannot be resized
// have a Fixed section.
TEST_F(RealList, ColumnsFollowTheirAlignmentWidthAndFlags) {
    QAbstractItemModel &model = *list.view()->model();
    list.AddItem();
    EXPECT_EQ(model.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(list.view()->columnWidth(2), 145);
    EXPECT_EQ(list.view()->header()->sectionResizeMode(1), QHeaderView::Fixed);
    EXPECT_EQ(list.view()->header()->sectionResizeMode(2), QHeaderView::Interactive);
    EXPECT_TRUE(list.view()->isColumnHidden(7));
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("h4"));
    EXPECT_EQ(list.columnKey(4), QStringLiteral("c4"));
}

TEST_F(RealList, TheFontIsAChineseOneOfNinePoints) {
    // QFontInfo tells which font was really found, while font() tells what was asked for, so a
    // missing family that falls back to another shows up here.
    const QFontInfo info(list.view()->font());
    EXPECT_EQ(list.view()->font().pointSize(), 9);
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    EXPECT_TRUE(chinese.contains(info.family(), Qt::CaseInsensitive)) << info.family().toStdString();
}

// The last of 32767 rows has index 32766. Finding it among the painted cells, and row 0 not, shows
// both that the view scrolled all the way and that it paints just the rows in sight.
TEST_F(RealList, Rows32767ScrollToTheEnd) {
    list.AddItems(QList<QStringList>(32767, QStringList{"", "", "title", "", "artist", "", "00:00", "/p"}));
    list.setCustomDrawSink(&sink);
    list.setCustomDrawEnabled(true);
    list.view()->scrollToBottom();
    paint();
    EXPECT_TRUE(sink.asked.count({32766, 2}));
    EXPECT_FALSE(sink.asked.count({0, 2}));
}

TEST(ListView, AViewDeletedByItsWindowLeavesTheControlWorking) {
    TreeListControl list;
    list.AddItem();
    {
        QWidget window;
        // The window becomes the view's parent and deletes it at the end of the block, while the
        // control lives on.
        list.widget()->setParent(&window);
    }
    EXPECT_EQ(list.widget(), nullptr);
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_FALSE(list.ItemFlag(0));
    // Both calls have no view to act on now and must still return normally.
    list.setRedraw(true);
    list.setCustomDrawEnabled(true);
    // The index 1 shows that the row added before the view went is still there: the rows do not
    // live in the view.
    EXPECT_EQ(list.AddItem(), 1);
}

} // namespace
} // namespace vireon
