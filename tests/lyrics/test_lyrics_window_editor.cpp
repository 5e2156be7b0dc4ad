// SPDX-License-Identifier: GPL-3.0-or-later
// The lyric editor: which file it opens, F5 stamps, saving and the reload.
#include "FakeDownloads.h"
#include "LyricsFixture.h"

#include <QTextCursor>

using namespace vireon;

namespace {

// Drives the lyric editor inside a real lyrics window, with files on disk around it and a fake
// downloader behind it. SetUp runs the fixture's own set-up, then builds and shows the window, so
// the files a test writes appear after the window exists. A test then starts a track, opens the
// editor, changes the text and checks the file on disk or the window's state. The editor's text
// has plain \n line ends while the files hold \r\n, so the two are compared in different forms.
struct EditorTest : LyricsFixture {
    FakeDownloads downloads;
    void SetUp() override {
        LyricsFixture::SetUp();
        make(downloads, QStringLiteral("lyrics.example.com"));
        window->show();
    }
    QString text3() const { return window->editorBox()->toPlainText(); }
    // Without an anchor both moves go to the same position and nothing is selected. With one, the
    // selection runs from anchor to position and the caret stands at position.
    void setCaret(int position, int anchor = -1) {
        QTextCursor c = window->editorBox()->textCursor();
        c.setPosition(anchor < 0 ? position : anchor);
        c.setPosition(position, QTextCursor::KeepAnchor);
        // textCursor() hands out a copy, so the moves take effect once it is set back.
        window->editorBox()->setTextCursor(c);
    }
};

} // namespace

TEST_F(EditorTest, NothingOpensWhileTheMonitorIsStopped) {
    write(music + u"Song.lrc"_qs, "[00:01.00]a line of lyrics\r\n");
    startTrack(music + u"Song.mp3"_qs, u"Song"_qs, 2);
    // The file exists and the track has started, so the stopped timer is what keeps the editor
    // shut.
    monitorTimer.stop();
    QTest::mouseDClick(window->currentLineBox()->viewport(), Qt::LeftButton);
    EXPECT_FALSE(window->editorOpen());
    EXPECT_TRUE(window->saveTarget().isEmpty());
}

TEST_F(EditorTest, OpensTheFileBesideTheTrackOverTheLrcFolder) {
    write(music + u"Song.lrc"_qs, "[00:01.00]beside\r\n[00:02.00]two\r\n");
    // Both places hold a file for this song, with different text, so the editor's content tells
    // which one won.
    write(home + u"/Lrc/Song.lrc"_qs, "[00:01.00]in Lrc\r\n");
    startTrack(music + u"Song.mp3"_qs, u"Song"_qs, 2);
    QTest::mouseDClick(window->currentLineBox()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(window->editorOpen());
    EXPECT_EQ(window->editorBox()->geometry(), window->linesBox()->geometry());
    EXPECT_EQ(text3(), u"[00:01.00]beside\n[00:02.00]two\n"_qs);
    EXPECT_EQ(window->saveTarget(), music + u"Song.lrc"_qs);
    // A file was found, so no search page may open as well.
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST_F(EditorTest, OpensTheFileTheDisplayLoaded) {
    write(home + u"/Lrc/Media.lrc"_qs, "[00:01.00]by media name\r\n");
    startTrack(music + u"Media.mp3"_qs, u"Song"_qs, 2);
    // The tick makes the display load the file named after Media.mp3. The editor must then keep to
    // that path and not make one from the title, which is Song.
    tick();
    ASSERT_EQ(window->loadedPath(), home + u"/Lrc/Media.lrc"_qs);
    window->OpenEditor();
    EXPECT_EQ(window->saveTarget(), home + u"/Lrc/Media.lrc"_qs) << "saved where the lookup finds it";
    EXPECT_EQ(text3(), u"[00:01.00]by media name\n"_qs);
}

TEST_F(EditorTest, WithoutLyricsTheSearchOpensInTheBrowser) {
    startTrack(u"http://radio.example.com/live"_qs, u"My Song"_qs, 2);
    // Old text put in before opening, to show that opening replaces it.
    window->editorBox()->setPlainText(u"kept"_qs);
    window->OpenEditor();
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(shell.opened[0], u"http://lyrics.example.com/m?f=ms&rn=10&tn=baidump3lyric&ct=150994944"
                               u"&word=My%20Song%20&lm=-1"_qs)
        << "the address on the network, not the saved page";
    // A stream has no folder to save beside, so the target is the Lrc folder under home, named by
    // the title.
    EXPECT_EQ(window->saveTarget(), home + u"/Lrc/My Song.lrc"_qs);
    EXPECT_EQ(text3(), u"[ti:My Song]\n"_qs) << "the text of before is gone";

    FakeDownloads none;
    make(none, QString());
    window->show();
    window->OpenEditor();
    // The shell already holds the first window's address, so a count still at 1 means nothing was
    // added.
    EXPECT_EQ(shell.opened.size(), 1) << "no host set: nothing opens";
}

TEST_F(EditorTest, F5StampsTheLineAndMovesToTheNext) {
    // 83.456 s is 1 min 23.456 s, which the stamp rounds to hundredths: 01:23.46.
    startTrack(u"http://radio.example.com/live"_qs, u"Song"_qs, 83.456);
    window->OpenEditor();
    window->editorBox()->setPlainText(u"one\ntwo\nthree"_qs);
    setCaret(0);
    QTest::keyClick(window->editorBox(), Qt::Key_F5);
    EXPECT_EQ(text3(), u"[01:23.46]one\ntwo\nthree"_qs);
    // The stamp has 10 characters, "one" has 3 and the line break is 1, which makes 14.
    EXPECT_EQ(window->editorBox()->textCursor().position(), 14) << "the start of the next line";

    // At 84.456 s the stamp reads 01:24.46. It takes the place of the selection, so "two" is gone
    // afterwards.
    player.advance(1.0);
    setCaret(17, 14); // "two" selected
    QTest::keyClick(window->editorBox(), Qt::Key_F5);
    EXPECT_EQ(text3(), u"[01:23.46]one\n[01:24.46]\nthree"_qs);

    // "three" has five letters, so this is the start of the last line.
    setCaret(int(text3().size()) - 5);
    QTest::keyClick(window->editorBox(), Qt::Key_F5);
    EXPECT_EQ(text3(), u"[01:23.46]one\n[01:24.46]\n[01:24.46]three"_qs);
    EXPECT_EQ(window->editorBox()->textCursor().position(), 1) << "the last line: to position 1";
    window->editorBox()->undo();
    EXPECT_EQ(text3(), u"[01:23.46]one\n[01:24.46]\nthree"_qs) << "a stamp can be undone";
}

TEST_F(EditorTest, SaveWritesTheCodePageWithCrLfAndTheDisplayUsesIt) {
    write(music + u"Song.lrc"_qs, "[00:01.00]old\r\n");
    // 2.5 s lies past the 00:02.00 stamp of the text typed below, so the second line is the one
    // due after the reload.
    startTrack(music + u"Song.mp3"_qs, u"Song"_qs, 2.5);
    tick();
    ASSERT_EQ(text2(), u"old"_qs);
    window->OpenEditor();
    window->editorBox()->setPlainText(u"[00:01.00]新的一行\n[00:02.00]第二行"_qs);
    // A double-click inside the open editor saves and closes it.
    QTest::mouseDClick(window->editorBox()->viewport(), Qt::LeftButton);
    EXPECT_FALSE(window->editorOpen());
    // The typed text has a bare \n and no line end at its close; the file gets \r\n after both
    // lines.
    EXPECT_EQ(read(music + u"Song.lrc"_qs), CodePage().encode(u"[00:01.00]新的一行\r\n[00:02.00]第二行\r\n"));
    // Until the next tick the display falls back to the title.
    EXPECT_EQ(text2(), u"Song"_qs);
    tick();
    EXPECT_EQ(text2(), u"第二行"_qs) << "the store was reloaded from the saved file";
}

TEST_F(EditorTest, ShortTextsAreNotSaved) {
    write(music + u"Song.lrc"_qs, "[00:01.00]old\r\n");
    startTrack(music + u"Song.mp3"_qs, u"Song"_qs, 2);
    window->OpenEditor();
    // Ten characters with two spaces on either side. That counts as too short, so the editor
    // closes and the file keeps its old text.
    window->editorBox()->setPlainText(u"  0123456789  "_qs);
    window->SaveEditor();
    EXPECT_FALSE(window->editorOpen());
    EXPECT_EQ(read(music + u"Song.lrc"_qs), "[00:01.00]old\r\n");
}

TEST_F(EditorTest, AFailedSaveKeepsTheEditorOpen) {
    // A plain file in place of the folder makes the save fail even for a user whom no permission
    // bits would stop.
    QDir(home + u"/Lrc"_qs).removeRecursively();
    write(home + u"/Lrc"_qs, "a file where the folder should be");
    startTrack(u"http://radio.example.com/live"_qs, u"Song"_qs, 2);
    window->OpenEditor();
    window->editorBox()->setPlainText(u"[00:01.00]typed with care"_qs);
    window->SaveEditor();
    EXPECT_TRUE(window->editorOpen());
    EXPECT_EQ(text2(), u"歌词保存失败"_qs);
    EXPECT_EQ(text3(), u"[00:01.00]typed with care"_qs);
}

// Answers false from openUrl, which the window reports as having no browser for the search page.
struct NoBrowserShell : Shell {
    bool openUrl(const QString &) override { return false; }
};

// Song A's lyrics edited and saved, then song B, which has none: the editor
// holds nothing of A, and a save never keeps A's text under B's name.
TEST_F(EditorTest, ATrackWithoutLyricsStartsFromItsOwnTitleAndArtist) {
    write(music + u"A.lrc"_qs, "[00:01.00]old\r\n");
    startTrack(music + u"A.mp3"_qs, u"A"_qs, 2);
    tick();
    window->OpenEditor();
    window->editorBox()->setPlainText(u"[00:01.00]the words of song A"_qs);
    window->SaveEditor();
    ASSERT_FALSE(window->editorOpen());

    startTrack(u"http://radio.example.com/b.mp3"_qs, u"B"_qs, 2, u"Singer B"_qs);
    tick();
    QTest::mouseDClick(window->currentLineBox()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(window->editorOpen());
    EXPECT_EQ(text3(), u"[ti:B]\n[ar:Singer B]\n"_qs);
    // The prepared tags end in a line break, so text added at the end becomes a third line of its
    // own.
    window->editorBox()->moveCursor(QTextCursor::End);
    window->editorBox()->insertPlainText(u"[00:01.00]B's own words"_qs);
    window->SaveEditor();
    EXPECT_EQ(read(home + u"/Lrc/B.lrc"_qs), "[ti:B]\r\n[ar:Singer B]\r\n[00:01.00]B's own words\r\n");
    EXPECT_EQ(read(music + u"A.lrc"_qs), "[00:01.00]the words of song A\r\n");
}

TEST_F(EditorTest, WithoutABrowserTheWindowSaysSo) {
    NoBrowserShell none;
    // Built by hand to pass the shell that refuses. The host is set, so the refusal is the one
    // reason for the message.
    window = std::make_unique<LyricsWindow>(
        state, player, tags, [this] { return monitorTimer.isActive(); },
        LyricsSettings{home, QStringLiteral("lyrics.example.com")}, CodePage(), downloads, none, skin, &main);
    window->show();
    startTrack(u"http://radio.example.com/live"_qs, u"Song"_qs, 2);
    window->OpenEditor();
    EXPECT_TRUE(window->editorOpen());
    EXPECT_EQ(text2(), u"没有可以打开歌词搜索页的浏览器"_qs);
    tick();
    EXPECT_NE(text2(), u"Song"_qs) << "the next tick leaves the message standing";
}

// A line no one could edit (a million letters) never reaches the editor,
// which would lay it out again on every key; the file stays as it was.
TEST_F(EditorTest, AFileWithAnEndlessLineIsNotOpened) {
    const QByteArray endless = "[00:01.00]" + QByteArray(1000000, 'A') + "\r\n";
    write(music + u"Song.lrc"_qs, endless);
    startTrack(music + u"Song.mp3"_qs, u"Song"_qs, 2);
    window->OpenEditor();
    EXPECT_FALSE(window->editorOpen());
    EXPECT_EQ(text2(), u"歌词行太长，无法编辑"_qs);
    // Saving while no editor is open must not write, or the file would be replaced by an empty or
    // stale text.
    window->SaveEditor();
    EXPECT_EQ(read(music + u"Song.lrc"_qs), endless);
}
