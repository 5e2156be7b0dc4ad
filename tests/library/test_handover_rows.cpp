// SPDX-License-Identifier: GPL-3.0-or-later
// A handed-over song as the running player takes it: a playlist row made
// through AddPlaylistRow with "00:00", started at once only when asked.
#include "FakeListControl.h"
#include "LibraryTestSupport.h"
#include "PlaylistFixture.h"

namespace vireon {
namespace {

// Follows songs from a library page into the playlist. The test connects a LibraryWindow on the
// scripted browser to the playlist window through a callback that adds a row for each hand-over,
// loads a page holding two of them, and polls it by hand. Each poll is expected to take one: the
// first must also start the player, the second must only add its row.
class HandOverToPlaylist : public PlaylistFixture<FakeListControl> {};

TEST_F(HandOverToPlaylist, ASongBecomesARowAndPlaysOnlyWhenAsked) {
    PlaylistWindow &rows = load();
    // New rows go at the end, so this count is also the index of the first one added.
    const int before = list.ItemCount();
    BrowserLoader loader(QStringLiteral(VIREON_FAKE_BROWSER_MODULE));
    Skin skin;
    // The composition root's wiring.
    LibraryWindow net(
        state, QStringLiteral("music.example"), CodePage(), loader,
        [&](const HandOverSong &s) {
            rows.AddPlaylistRow(int16_t(list.ItemCount()), s.title, s.artist, QStringLiteral("00:00"),
                                s.address, s.playNow);
        },
        skin, &main);
    QSignalSpy ready(&net, &LibraryWindow::browserReady);
    net.show();
    ASSERT_TRUE(ready.wait(5000));
    auto &browser = *qobject_cast<FakeWebBrowser *>(net.browser());
    browser.finishLoad(QStringLiteral("<html><body><div>春天的歌&lt;&gt;林小雨&lt;&gt;http://music.example/"
                                      "vireon/songs/song1.mp3&lt;&gt;true</div>"
                                      "<div>夜空&lt;&gt;周明&lt;&gt;http://music.example/vireon/songs/"
                                      "song2.mp3&lt;&gt;false</div></body></html>"));
    auto tick = [&] {
        net.pollPage();
        // Lets events queued by the poll run, so the hand-over can reach the callback before the
        // checks.
        QCoreApplication::processEvents();
    };

    tick();
    ASSERT_EQ(list.ItemCount(), before + 1);
    EXPECT_EQ(list.CellText(before, Column::Title), u"春天的歌");
    EXPECT_EQ(list.CellText(before, Column::Artist), u"林小雨");
    EXPECT_EQ(list.CellText(before, Column::Time), u"00:00");
    EXPECT_EQ(list.CellText(before, Column::Path), u"http://music.example/vireon/songs/song1.mp3");
    EXPECT_EQ(player.URL(), u"http://music.example/vireon/songs/song1.mp3");
    EXPECT_EQ(transport.currentRow(), before);

    // Forgets the commands the first song caused, so the final check sees only those of the
    // second.
    player.clearCommands();
    tick();
    ASSERT_EQ(list.ItemCount(), before + 2);
    EXPECT_EQ(list.CellText(before + 1, Column::Title), u"夜空");
    EXPECT_TRUE(player.commands().isEmpty()); // only added
}

} // namespace
} // namespace vireon
