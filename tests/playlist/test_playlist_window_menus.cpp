// SPDX-License-Identifier: GPL-3.0-or-later
// The add, delete, sort, mode and sync menus through the real playlist window.
#include "MenuFixture.h"
#include "list/MediaRow.h"
#include "platform/ListControl.h"
#include "platform/dialogs/Dialogs.h"

#include <QFile>

namespace vireon {
namespace {

using Menus = MenuFixture;

// The dialogs object answers each question from a queue filled beforehand. One answer is queued
// here, so the first trigger of item 2 adds a row and the second finds the queue empty, which
// stands for a cancelled box. The number cell reads "0." because this command counts from 0 in an
// empty list, while AddMediaFile gives its first row "1.".
TEST_F(Menus, AUrlFromTheInputBoxBecomesARowAsTyped) {
    open();
    // The inner space, the quotes and the trailing space would each be lost to some kind of
    // trimming or cleaning, so the path cell shows whether the address was kept whole. For the
    // title, the query is cut at the question mark and .mp3 is dropped, which leaves 歌.
    const QString address = QStringLiteral("http://music.example.com/a b/歌.mp3?x=\"1\"&y=2 ");
    dialogs.textAnswers << address;
    menu.addActions()[2]->trigger();
    ASSERT_EQ(list.ItemCount(), 1);
    EXPECT_EQ(list.CellText(0, 0), QStringLiteral("0."));
    // The title is the last segment of the path, without query or extension.
    EXPECT_EQ(list.CellText(0, 2), QStringLiteral("歌"));
    EXPECT_EQ(list.CellText(0, 4), QString());
    EXPECT_EQ(list.CellText(0, 6), QStringLiteral("00:00"));
    EXPECT_EQ(list.CellText(0, 7), address); // nothing removed, not even the quotes
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("添加URL"));
    EXPECT_EQ(dialogs.asked[0].text,
              QStringLiteral("输入一个要打开的URL\r\n例如：http://music.example.com/music/demo.mp3"));

    menu.addActions()[2]->trigger(); // cancelled
    EXPECT_EQ(list.ItemCount(), 1);
    // Adding a row does not select it.
    EXPECT_EQ(list.SelectedIndex(), -1);
}

// Addresses as sites write them: percent-encoded, with a query, or no path.
TEST_F(Menus, AnAddressIsTitledByItsDecodedLastSegment) {
    open();
    // Decoding is UTF-8: %E6%AD%8C is 歌 and %E6%9B%B2 is 曲. The query goes before the extension
    // does, so .flac is still found in front of ?token. "live" has no extension to lose, and an
    // address ending in a slash has no last segment, so the whole address serves as the title.
    const struct {
        const char *address, *title;
    } cases[] = {
        {"http://h/music/%E6%AD%8C%E6%9B%B2.mp3", "歌曲"},
        {"https://h/a/%E6%99%B4%E5%A4%A9.flac?token=%22x%22", "晴天"},
        {"http://radio.example.com:8000/live", "live"},
        {"http://radio.example.com:8000/", "http://radio.example.com:8000/"},
        {"mms://h/a%20b.wma", "a b"},
    };
    for (const auto &c : cases) {
        dialogs.textAnswers << QString::fromUtf8(c.address);
        menu.addActions()[2]->trigger();
        // Rows pile up over the cases, so the one just added is the last.
        EXPECT_EQ(list.CellText(list.ItemCount() - 1, 2), QString::fromUtf8(c.title)) << c.address;
    }
}

// The add dialog offers every format the player plays, then all files.
TEST(AddDialogFilter, EveryFormatThenAllFiles) {
    // MediaFileFilterText() separates its parts with bars and its patterns with semicolons.
    // QtFileFilter turns that into Qt's form, where ;; stands between filters.
    const QString filter = QtFileFilter(MediaFileFilterText());
    const QStringList filters = filter.split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 2) << filter.toStdString();
    // contains() compares case here, so *.flac and *.FLAC are two separate demands on the filter.
    for (const char *pattern : {"*.mp3", "*.WMA", "*.flac", "*.FLAC", "*.ogg", "*.opus", "*.m4a", "*.wav",
                                "*.wv", "*.ape", "*.mka"})
        EXPECT_TRUE(filters[0].contains(QString::fromUtf8(pattern))) << pattern;
    EXPECT_FALSE(filter.contains(QStringLiteral("*.mid"), Qt::CaseInsensitive));
    EXPECT_EQ(filters[1], QStringLiteral("所有文件 (*)"));
}

// Item 0 adds one file and item 1 a folder. The rows of the folder arrive later, so waitForRows()
// must come before the cells are read. Row 0 is then the single file and row 1 the first file of
// the scan, which is why the title and artist checks look at the first two rows only.
TEST_F(Menus, AFileAndAFolderAreAddedAsTheirCommandsSay) {
    FolderTree tree;
    open();
    dialogs.openAnswers << tree.path("a.mp3");
    menu.addActions()[0]->trigger();
    dialogs.folderAnswers << tree.root();
    menu.addActions()[1]->trigger();
    waitForRows();
    menu.addActions()[0]->trigger(); // both cancelled
    menu.addActions()[1]->trigger();
    // Checked with no waiting: a cancelled folder box must not start an adding at all.
    EXPECT_FALSE(window->addingRows());

    // A cancelled box is recorded like an answered one, so four questions are expected though only
    // two had answers.
    EXPECT_EQ(dialogs.kinds(), (QStringList{"open", "folder", "open", "folder"}));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("添加单个音乐文件"));
    EXPECT_TRUE(dialogs.asked[0].text.startsWith(QStringLiteral("媒体文件|*.mp3;*.wma;*.flac;")));
    EXPECT_FALSE(dialogs.asked[0].text.contains(QStringLiteral("*.mid")));
    EXPECT_TRUE(dialogs.asked[0].text.endsWith(QStringLiteral("|所有文件|*")));
    EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("添加目录"));
    EXPECT_EQ(column(7), QStringList{tree.path("a.mp3")} + tree.expectedScan());
    EXPECT_EQ(column(2).mid(0, 2), (QStringList{"Song A", "b"}));
    EXPECT_EQ(column(4).mid(0, 2), (QStringList{"Band", ""}));
}

TEST_F(Menus, AFolderPastTheRowLimitSaysHowManyFilesWereNotAdded) {
    // Room for 100 more rows, and a folder of 700 files: batches of 256
    // arrive, and every file past the limit is counted, not only the first
    // batch's.
    QTemporaryDir music;
    // The names are padded to three digits, 7 giving 007.mp3, so that order by name is also order
    // by number and the last file that fits is known to be 099.mp3.
    for (int i = 0; i < 700; ++i)
        WriteBytes(music.filePath(QStringLiteral("%1.mp3").arg(i, 3, 10, QLatin1Char('0'))), QByteArray());
    open();
    // These are rows without any cells; only their count matters. With a limit of 32767 they
    // number 32667.
    list.AddItems(QList<QStringList>(MaxListRows - 100));
    testing::internal::CaptureStderr();
    dialogs.folderAnswers << music.path();
    menu.addActions()[1]->trigger();
    waitForRows();
    // The capture ends before the first assertion. An ASSERT that fails returns at once, and a
    // capture left open would break the next test that starts one.
    const std::string err = testing::internal::GetCapturedStderr();
    // With batches of 256, 256 and 188 files, the first fills the last 100 places and leaves 156
    // over. The other two are left over whole: 156 + 256 + 188 = 600.
    EXPECT_EQ(list.ItemCount(), MaxListRows);
    EXPECT_EQ(list.CellText(MaxListRows - 1, 7), music.filePath(QStringLiteral("099.mp3")));
    ASSERT_EQ(dialogs.kinds(), (QStringList{"folder", "inform"}));
    EXPECT_EQ(dialogs.asked[1].text, QStringLiteral("播放列表最多 32767 行，600 个文件没有添加"));
    EXPECT_NE(err.find("600 rows were not added"), std::string::npos) << err;
    // The next adding starts its own count.
    dialogs.folderAnswers << music.path();
    // The list is full now, so all 700 files are refused. A count carried over from the first
    // adding would show 1300.
    menu.addActions()[1]->trigger();
    waitForRows();
    ASSERT_EQ(dialogs.kinds().size(), 4);
    EXPECT_EQ(dialogs.asked[3].text, QStringLiteral("播放列表最多 32767 行，700 个文件没有添加"));
}

TEST_F(Menus, DeletingFailedRowsAndTheSelectedOne) {
    open();
    rows({{"0", "", "/0"},
          {"1", "", "/1"},
          {"2", "", "/2"},
          {"3", "", "/3"},
          {"4", "", "/4"},
          {"5", "", "/5"}});
    // Neighbours matter because removing row 1 moves row 2 into its place, where a loop that
    // simply goes on to the next index would miss it.
    list.setItemState(1, RowFailed);
    list.setItemState(2, RowFailed); // two side by side
    list.setItemState(5, RowFailed);
    playing(4);
    menu.removeActions()[2]->trigger();
    EXPECT_EQ(column(2), (QStringList{"0", "3", "4"}));
    // Two of the removed rows stood above the playing one, so 4 becomes 2. The removed row 5 stood
    // below and does not count.
    EXPECT_EQ(transport.currentRow(), 2);
    EXPECT_EQ(transport.playingRow(), 2);
    menu.removeActions()[2]->trigger(); // nothing failed: nothing changes
    EXPECT_EQ(column(2), (QStringList{"0", "3", "4"}));

    menu.removeActions()[0]->trigger(); // nothing selected: nothing removed
    EXPECT_EQ(list.ItemCount(), 3);
    list.selectRow(2);
    menu.removeActions()[0]->trigger(); // the playing row: the next track is the one after its place
    EXPECT_EQ(column(2), (QStringList{"0", "3"}));
    // The current row steps back from 2 to 1, so that one step on reaches index 2, the place that
    // a row following the deleted one would have taken.
    EXPECT_EQ(transport.currentRow(), 1);
    EXPECT_EQ(transport.playingRow(), -1);
}

TEST_F(Menus, ClearingTheListLeavesTheTrackPlaying) {
    open();
    rows({{"a", "", "/a.mp3"}, {"b", "", "/b.mp3"}});
    player.setURL(QStringLiteral("/b.mp3"));
    player.play();
    player.finishOpen(100);
    playing(1);
    // Opening and starting the track left commands in the log. They are dropped so that the empty
    // log below speaks for the clearing alone.
    player.clearCommands();
    menu.removeActions()[3]->trigger();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    EXPECT_TRUE(player.commands().isEmpty());
    EXPECT_EQ(transport.currentRow(), -1); // next starts the first row added later
}

TEST_F(Menus, TheModeMenuMovesItsCheckMarkAndSetsThePlayMode) {
    open();
    // The fourth item is checked at the start. The index of an item is also the number of its play
    // mode, as the checks of 4 and 0 show.
    EXPECT_EQ(checks(menu.modeActions()), (QList<bool>{false, false, false, true, false}));
    menu.modeActions()[4]->trigger();
    EXPECT_EQ(checks(menu.modeActions()), (QList<bool>{false, false, false, false, true}));
    EXPECT_EQ(int(transport.playMode()), 4);
    // Qt flips a checkable action on each trigger unless an exclusive group holds it, so a second
    // choice could take the mark away and leave no mode checked.
    menu.modeActions()[4]->trigger(); // choosing the checked item again keeps it checked
    EXPECT_EQ(checks(menu.modeActions()), (QList<bool>{false, false, false, false, true}));
    menu.modeActions()[0]->trigger();
    EXPECT_EQ(int(transport.playMode()), 0);
    EXPECT_EQ(checks(menu.modeActions()), (QList<bool>{true, false, false, false, false}));
}

TEST_F(Menus, EverySortAndTheDuplicateRemovalKeepThePlayingRowCurrent) {
    open();
    rows({{"张三的歌", "周璇", "/z.mp3"},
          {"阿里山", "邓丽君", "/a.mp3"},
          {"白月光", "Band", "/b.mp3"},
          {"阿里山", "邓丽君", "/a.mp3"},
          {"Li", "周璇", "/l.mp3"}});
    playing(2); // 白月光
    list.selectRow(4);
    const QStringList added = column(7);
    // Chinese titles sort by their reading (a, bai, zhang) with the Latin "Li" after them, and
    // artists likewise, with "Band" last. The two rows of 周璇 keep their earlier order, /z before
    // /l. The artist sort matters most for the playing row: the reversal and the title sort leave
    // /b.mp3 at index 2, but this one moves it to 4.
    const struct {
        int item;
        QStringList paths;
    } sorts[] = {
        {2, {"/l.mp3", "/a.mp3", "/b.mp3", "/a.mp3", "/z.mp3"}}, // reversed
        {0, added},                                              // back to the order of adding
        {4, {"/a.mp3", "/a.mp3", "/b.mp3", "/z.mp3", "/l.mp3"}}, // by title
        {3, {"/a.mp3", "/a.mp3", "/z.mp3", "/l.mp3", "/b.mp3"}}, // by artist
        {1, {}},                                                 // a shuffle
    };
    for (const auto &s : sorts) {
        SCOPED_TRACE(s.item);
        menu.sortActions()[s.item]->trigger();
        QList<bool> only(5, false);
        only[s.item] = true;
        EXPECT_EQ(checks(menu.sortActions()), only);
        // An empty list of paths marks the shuffle, whose order can't be foretold. The checks
        // below hold for it too, since they find the rows by path and not by index.
        if (!s.paths.isEmpty()) {
            EXPECT_EQ(column(7), s.paths);
        }
        EXPECT_EQ(list.CellText(transport.currentRow(), 7), QStringLiteral("/b.mp3"));
        EXPECT_EQ(transport.playingRow(), transport.currentRow());
        EXPECT_EQ(list.ItemState(transport.currentRow()), RowPlaying);
        EXPECT_EQ(list.CellText(list.SelectedIndex(), 7), QStringLiteral("/l.mp3")); // the selection follows
    }
    // The order of adding is restored after the shuffle, so that the result of the removal is
    // known. Of the two /a.mp3 rows the one at 1 stays and the one at 3 goes; keeping the later
    // one instead would give /z, /b, /a, /l.
    menu.sortActions()[0]->trigger();
    menu.removeActions()[1]->trigger();
    EXPECT_EQ(column(7), (QStringList{"/z.mp3", "/a.mp3", "/b.mp3", "/l.mp3"}));
    EXPECT_EQ(transport.currentRow(), 2);
    EXPECT_EQ(transport.playingRow(), 2);
}

TEST_F(Menus, TheListGoesOutAsM3u8AndComesBackWhole) {
    FolderTree tree;
    open();
    // toUtf8() makes temporary arrays that last until the end of this statement, so the pointers
    // into them are valid only during the call.
    rows({{"标题 一", "歌手", tree.path("b.wma").toUtf8().constData()},
          {"live", "", "http://radio.example/live?id=1"},
          {"无歌手", "", tree.path("Music/c.mp3").toUtf8().constData()}});
    const QString exported = home.filePath(QStringLiteral("out.m3u8"));
    dialogs.saveAnswers << exported;
    menu.syncActions()[0]->trigger();
    ASSERT_TRUE(QFile::exists(exported));
    // The save box is still the last thing asked, so an export that succeeds says nothing more.
    EXPECT_EQ(dialogs.asked.last().title, QStringLiteral("上传列表"));
    // Copied before the list is cleared, as the rows themselves are then gone and only the file
    // can bring them back.
    const QStringList before[] = {column(2), column(4), column(7)};

    menu.removeActions()[3]->trigger();
    dialogs.openAnswers << exported;
    menu.syncActions()[1]->trigger();
    waitForRows();
    EXPECT_EQ(column(2), before[0]);
    EXPECT_EQ(column(4), before[1]);
    EXPECT_EQ(column(7), before[2]);
    EXPECT_EQ(dialogs.asked.last().kind, QStringLiteral("inform"));
    EXPECT_EQ(dialogs.asked.last().text, QStringLiteral("已添加 3 个条目"));

    menu.syncActions()[0]->trigger(); // cancelled: nothing written, nothing said
    // The parent folders do not exist, so the file can't be created. Only the start of the message
    // is compared.
    dialogs.saveAnswers << home.filePath(QStringLiteral("no/such/folder/out.m3u8"));
    menu.syncActions()[0]->trigger();
    EXPECT_EQ(dialogs.asked.last().kind, QStringLiteral("message"));
    EXPECT_TRUE(dialogs.asked.last().text.startsWith(QStringLiteral("播放列表导出失败")));
}

} // namespace
} // namespace vireon
