// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of the playlist window: how they are made, started, coloured and followed.
#include "../list/FolderTree.h"
#include "PlaylistFixture.h"
#include "list/RowColours.h"
#include "mediainfo/MediaInfo.h"

#include <QWindow>

namespace vireon {
namespace {

using Rows = PlaylistFixture<FakeListControl>;

// Gives a row as one list in column order: number, line, title, line, artist, line, time, path.
// Comparing whole rows also catches a text that landed in the wrong cell, including the three line
// cells that must stay empty.
QStringList Cells(const ListControl &list, int row) {
    QStringList out;
    for (int c = 0; c < ListControl::CellCount; ++c)
        out << list.CellText(row, c);
    return out;
}

TEST_F(Rows, LoadPlacesTheWindowUnderTheMainOneAndDefinesTheColumns) {
    // windowHandle() is null until a window has its native window, so the main one is shown first.
    // Otherwise the transient parent below would have nothing sure to be compared with.
    main.show();
    PlaylistWindow &w = load();
    EXPECT_EQ(w.geometry(), QRect(100, 178, 300, 494));
    EXPECT_TRUE(state.Docked[0]);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w.windowType(), Qt::Tool);
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_EQ(w.windowHandle()->transientParent(), main.windowHandle());

    // The order counts: redrawing goes off before the first column is added and comes back on
    // last, after the window has become the draw sink.
    const QStringList setup = {
        QStringLiteral("Redraw 0"),           QStringLiteral("AddColumn id"),
        QStringLiteral("AddColumn l1"),       QStringLiteral("AddColumn title"),
        QStringLiteral("AddColumn l2"),       QStringLiteral("AddColumn artist"),
        QStringLiteral("AddColumn l3"),       QStringLiteral("AddColumn time"),
        QStringLiteral("AddColumn filaname"), QStringLiteral("CustomDrawEnabled 1"),
        QStringLiteral("CustomDrawSink"),     QStringLiteral("Redraw 1"),
    };
    EXPECT_EQ(list.setupLog(), setup);
    // The cast turns the window into the same base pointer that the list holds, since a base part
    // may lie at another address than the whole object.
    EXPECT_EQ(list.customDrawSink(), static_cast<ICustomDraw *>(&w));

    struct Expected {
        const char *caption;
        int alignment, width;
        bool flag5, flag6;
    };
    // flag5 is false for the three line columns, which the real list control shows with a fixed
    // width. flag6 is false for the path column alone, which it hides.
    const Expected columns[] = {
        {"序号", 2, 35, true, true}, {"", 2, 1, false, true},     {"歌名", 0, 145, true, true},
        {"", 2, 1, false, true},     {"歌手", 1, 50, true, true}, {"", 2, 1, false, true},
        {"时间", 2, 45, true, true}, {"", 2, 0, true, false},
    };
    // Asserted and not just expected, because the loop below reads eight columns by index.
    ASSERT_EQ(list.columns().size(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const FakeListControl::Column &c = list.columns()[i];
        EXPECT_EQ(c.caption, QString::fromUtf8(columns[i].caption));
        EXPECT_EQ(c.alignment, columns[i].alignment);
        EXPECT_EQ(c.width, columns[i].width);
        EXPECT_EQ(c.flag5, columns[i].flag5);
        EXPECT_EQ(c.flag6, columns[i].flag6);
    }
}

// Old values are set first, so that a field the start forgets to renew would show. Each start
// makes the new row current and leaves the previous current row as the playing one: 4 after the
// first start, 0 after the second.
TEST_F(Rows, PlayNowStartsTheNewRowAsEveryStartDoes) {
    transport.setCurrentRow(4);
    state.LyricOffset = 2.5;
    state.CurrentTitle = QStringLiteral("old");
    state.CurrentFolder = QStringLiteral("/old/");
    monitor.start(333);
    PlaylistWindow &w = makeWindow();

    EXPECT_EQ(w.AddPlaylistRow(0, QStringLiteral("新歌"), QStringLiteral("歌手"), QStringLiteral("00:00"),
                               QStringLiteral("/music/新歌.mp3"), true),
              0);
    EXPECT_EQ(transport.currentRow(), 0);
    EXPECT_EQ(transport.playingRow(), 4); // the monitor takes the mark off the old row
    EXPECT_TRUE(state.TrackChanged);
    // The start switched the monitor off; the player's open-state change of
    // the new track switched it on again.
    EXPECT_TRUE(monitor.isActive());
    // Loaded over whatever plays, with no stop first: the sound output stays open.
    EXPECT_EQ(player.commands(),
              (QStringList{QStringLiteral("setURL /music/新歌.mp3"), QStringLiteral("play")}));
    EXPECT_EQ(state.CurrentTitle, QStringLiteral("新歌"));
    // The folder keeps its closing slash. A web address has none, so the second start must empty
    // the field and not leave /music/ standing.
    EXPECT_EQ(state.CurrentFolder, QStringLiteral("/music/"));
    EXPECT_EQ(state.LyricOffset, 0.0);

    EXPECT_EQ(w.AddPlaylistRow(1, QStringLiteral("live"), QString(), QStringLiteral("00:00"),
                               QStringLiteral("http://host/live.mp3"), true),
              1);
    EXPECT_EQ(transport.currentRow(), 1);
    EXPECT_EQ(transport.playingRow(), 0);
    EXPECT_EQ(state.CurrentFolder, QString());
    EXPECT_EQ(player.URL(), QStringLiteral("http://host/live.mp3"));
}

TEST_F(Rows, ARowWithoutPlayNowIsOnlyAdded) {
    transport.setCurrentRow(3);
    PlaylistWindow &w = makeWindow();
    // The first argument is only the number shown in the row, not a place in the list: 7 gives the
    // text "7.", while the row lands at index 0, which is what the call returns.
    EXPECT_EQ(w.AddPlaylistRow(7, QStringLiteral("t"), QStringLiteral("a"), QStringLiteral("01:02"),
                               QStringLiteral("/m/t.mp3"), false),
              0);
    EXPECT_EQ(Cells(list, 0),
              (QStringList{QStringLiteral("7."), "", QStringLiteral("t"), "", QStringLiteral("a"), "",
                           QStringLiteral("01:02"), QStringLiteral("/m/t.mp3")}));
    EXPECT_EQ(transport.currentRow(), 3);
    EXPECT_FALSE(state.TrackChanged);
    EXPECT_TRUE(player.commands().isEmpty());
}

TEST_F(Rows, WhatARowHoldsStaysOneLineOfTheListFile) {
    PlaylistWindow &w = makeWindow();
    // Each line break character becomes one space and quotes are dropped, so CR LF leaves two
    // spaces in "a  b" and the closing LF of the artist leaves one after c. The path keeps its
    // quotes, because it must still name the same file.
    w.AddPlaylistRow(1, QStringLiteral("a\r\n\"b\""), QStringLiteral("\"c\"\n"), QStringLiteral("00:\r00"),
                     QStringLiteral("/m/\"d\".mp3"), false);
    EXPECT_EQ(Cells(list, 0),
              (QStringList{QStringLiteral("1."), "", QStringLiteral("a  b"), "", QStringLiteral("c "), "",
                           QStringLiteral("00: 00"), QStringLiteral("/m/\"d\".mp3")}));
    // A path with a line break would name another, missing file once written
    // as one line: such a file is no row.
    for (const char *path : {"/m/d\r\n.mp3", "/m/d\n.mp3", "/m/d\r.mp3"})
        EXPECT_EQ(
            w.AddPlaylistRow(2, QStringLiteral("t"), QString(), QString(), QString::fromUtf8(path), false),
            -1)
            << path;
    // Only the first row is there; the three refused paths left nothing behind.
    EXPECT_EQ(list.ItemCount(), 1);
}

TEST_F(Rows, NoRowPastTheLimitAndItSaysWhy) {
    PlaylistWindow &w = makeWindow();
    list.AddItems(QList<QStringList>(MaxListRows));
    testing::internal::CaptureStderr();
    // Play now is asked for as well, to show that a refused row starts nothing: the result is -1
    // and the player gets no command.
    EXPECT_EQ(w.AddPlaylistRow(-32768, QStringLiteral("one too many"), QString(), QStringLiteral("00:00"),
                               QStringLiteral("/m/x.mp3"), true),
              -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(list.ItemCount(), MaxListRows);
    EXPECT_NE(err.find("32767"), std::string::npos) << err;
    EXPECT_TRUE(player.commands().isEmpty());
    // The other way of adding a row meets the same limit.
    w.AddMediaFile(QStringLiteral("/m/y.mp3"));
    EXPECT_EQ(list.ItemCount(), MaxListRows);
}

TEST_F(Rows, AFileWithoutTagsIsTitledByItsName) {
    PlaylistWindow &w = makeWindow();
    struct Case {
        const char *path, *title;
    };
    // The title is the file name without its folder, extension and quotes, while the path cell
    // keeps the text as given. A file that does not exist still becomes a row, and so does a name
    // without an extension.
    const Case cases[] = {
        {"/m/a.wav", "a"},
        {"/m/say \"hi\".mid", "say hi"},
        {"/no/such/七里香.mp3", "七里香"},
        {"/no/such/七里香.mp3", "七里香"}, // the same file twice: two rows
        {"readme", "readme"},
    };
    // An empty path is ignored. This is checked before the loop, which counts on an empty list.
    w.AddMediaFile(QString());
    EXPECT_EQ(list.ItemCount(), 0);
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        w.AddMediaFile(QString::fromUtf8(c.path));
        ASSERT_EQ(list.ItemCount(), row + 1);
        // The number is the place counted from 1, so the row at index 0 reads "1.".
        EXPECT_EQ(Cells(list, row),
                  (QStringList{QString::number(row + 1) + u'.', "", QString::fromUtf8(c.title), "", "", "",
                               QStringLiteral("00:00"), QString::fromUtf8(c.path)}));
        ++row;
    }
}

TEST_F(Rows, AFileWithTagsTakesTitleAndArtistWithoutQuotes) {
    const QString path = home.filePath(QStringLiteral("tagged.mp3"));
    // "七里香" live / "周杰伦", GB18030
    WriteBytes(path, Id3v1Mp3("\"\xC6\xDF\xC0\xEF\xCF\xE3\" live", "\"\xD6\xDC\xBD\xDC\xC2\xD7\""));
    // The reader is asked directly first. If it can't read this file, the test is skipped and not
    // failed, since the window would then have no tags to take.
    TrackInfo probe;
    probe.Path = path;
    if (!ReadMediaInfo(probe, CodePage()))
        GTEST_SKIP() << "the MP3 tag reader is not there yet";

    PlaylistWindow &w = makeWindow();
    w.AddMediaFile(path);
    ASSERT_EQ(list.ItemCount(), 1);
    // Only the quotes go; the space between the closing quote and "live" stays.
    EXPECT_EQ(list.CellText(0, 2), QStringLiteral("七里香 live"));
    EXPECT_EQ(list.CellText(0, 4), QStringLiteral("周杰伦"));
    // Adding a file does not fill in its length, even when its tags were read.
    EXPECT_EQ(list.CellText(0, 6), QStringLiteral("00:00"));
    EXPECT_EQ(list.CellText(0, 7), path);
}

// The playing row is followed by its identity, not by its place or its mark.
TEST_F(Rows, PlayingRowFollowsItsRowWhenRowsMove) {
    makeWindow();
    list.AddItems({{"", "", "a", "", "", "", "00:00", "/a.mp3"},
                   {"", "", "b", "", "", "", "00:00", "/b.mp3"},
                   {"", "", "c", "", "", "", "00:00", "/c.mp3"},
                   {"", "", "d", "", "", "", "00:00", "/d.mp3"}});
    // The order is needed: the start makes the row current, finishOpen() lets the player reach its
    // playing state, and only then does a tick mark the row.
    transport.startRow(1);
    player.finishOpen(100);
    transport.monitor().tick(); // the first playing tick marks the row
    ASSERT_EQ(transport.playingRow(), 1);
    // Row b goes from 1 to 3, giving a c d b. Removing a brings it to 2, and removing c brings it
    // to 1.
    list.moveItem(1, 3);
    EXPECT_EQ(transport.playingRow(), 3);
    EXPECT_EQ(transport.currentRow(), 3);
    list.RemoveItem(0);
    EXPECT_EQ(transport.playingRow(), 2);
    // The mark is wiped so that a search for a row in the playing state would find none. The row
    // must still be found after the next removal.
    list.setItemState(2, RowNormal);
    list.RemoveItem(0);
    EXPECT_EQ(transport.playingRow(), 1) << "the same row, one place up, mark or not";
    // This removes b itself, so there is no row left to follow.
    list.RemoveItem(1);
    EXPECT_EQ(transport.playingRow(), -1); // no row carries the mark
}

TEST_F(Rows, CellColoursComeFromTheRowsStateAndSelection) {
    // load() makes the window the draw sink of the list, so the colours below are the window's own
    // answers.
    PlaylistWindow &w = load();
    list.AddItems(QList<QStringList>(3));
    list.setItemState(0, RowFailed);
    list.select(1);
    // A failed row hands back the background it was given and changes only the text, to red.
    // Selection gives row 1 its blue, and the line column 3 has its own tint whatever colour the
    // row has.
    EXPECT_EQ(list.paint(0, 2, 0xABCDEF).back, 0xABCDEFu);
    EXPECT_EQ(list.paint(0, 2).fore, Bgr(255, 0, 0));
    EXPECT_EQ(list.paint(1, 2).back, Bgr(38, 100, 199));
    EXPECT_EQ(list.paint(2, 2).back, Bgr(255, 255, 255));
    EXPECT_EQ(list.paint(2, 3).back, Bgr(186, 214, 229));
    quint32 back = 0, fore = 0;
    EXPECT_TRUE(w.CustomDraw(99, 0, back, fore)); // outside the rows: harmless
}

TEST_F(Rows, AnOverlongPathNeverBecomesARow) {
    PlaylistWindow &w = makeWindow();
    // The address has 12 + 10000 characters, well over the 4096 that the message names. The
    // refusal comes before play now is acted on, so the player stays untouched.
    const QString huge = QStringLiteral("http://host/") + QString(10000, u'x');
    testing::internal::CaptureStderr();
    EXPECT_EQ(w.AddPlaylistRow(1, QStringLiteral("t"), QString(), QStringLiteral("00:00"), huge, true), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_TRUE(player.commands().isEmpty());
    EXPECT_NE(err.find("4096"), std::string::npos) << err;
}

} // namespace
} // namespace vireon
