// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeListControl.h"
#include "FakeMediaPlayer.h"
#include "core/SharedState.h"
#include "playback/LyricsView.h"
#include "playback/Transport.h"
#include "playlist/PlaylistWindow.h"
#include "skin/Skin.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace vireon {

// A file that cannot be opened reads as "<missing>", so a comparison tells an absent file from an
// empty one.
inline QByteArray ReadBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Opening for writing alone empties an existing file first. A failed ASSERT leaves just this
// helper, and the calling test goes on. The bytes reach the disk when the QFile closes at the end.
inline void WriteBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The lyric editor's gate, set by the test.
struct EditorGate : LyricsView {
    bool open = false;
    bool lyricsShown() const override { return false; }
    bool editorOpen() const override { return open; }
};

// A playlist window in a program home of its own, under a borderless main window.
template <typename List> class PlaylistFixture : public ::testing::Test {
protected:
    PlaylistFixture() {
        main.setWindowFlags(Qt::FramelessWindowHint);
        main.setGeometry(100, 50, 300, 128);
    }

    PlaylistWindow &makeWindow() {
        // A second call builds the new window before the assignment destroys the old one, so for a
        // moment both stand on the same list.
        window = std::make_unique<PlaylistWindow>(state, transport, list, listPath, CodePage(), skin, &main);
        return *window;
    }
    PlaylistWindow &load() {
        makeWindow().Load();
        return *window;
    }

    QTemporaryDir home;
    // Built from home, so it must stay declared after it.
    QString listPath = home.filePath(QStringLiteral("default.lst"));
    SharedState state;
    FakeMediaPlayer player;
    QWidget main;
    List list;
    EditorGate editor;
    // Takes the members above, so it is constructed after them and destroyed before them.
    Transport transport{state, player, list, &editor, CodePage()};
    Skin skin;
    // Refers into transport and is valid as long as transport lives.
    QTimer &monitor = transport.monitor().tickTimer();
    std::unique_ptr<PlaylistWindow> window;
};

} // namespace vireon
