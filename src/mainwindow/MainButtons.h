// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace vireon {

// A picture button of the main window: its index (the face index of its
// skin faces, "frmMain.I2(index)"), its place in twips, its tooltip and
// what pressing it does besides its own face.
struct MainButtonSpec {
    int index;
    double left, top, width, height;
    const char *tooltip; // translated where shown
    // It may start a track, so a press begins loading the player (about
    // 60 ms) before the click arrives.
    bool loadsPlayer;
    // A transport button: held while a media is open, the play button shows
    // its pressed face too.
    bool echoesOnPlayButton;
};

inline constexpr MainButtonSpec kMainButtons[] = {
    {9, 4035, 400, 315, 240, nullptr, false, true},
    {11, 3430, 100, 165, 165, nullptr, false, false},
    {10, 3780, 120, 165, 165, QT_TRANSLATE_NOOP("vireon::MainWindow", "最小化"), false, false},
    {6, 4010, 100, 165, 165, QT_TRANSLATE_NOOP("vireon::MainWindow", "添加单个音乐文件"), false, false},
    {8, 4250, 100, 165, 165, QT_TRANSLATE_NOOP("vireon::MainWindow", "关闭"), false, false},
    {2, 120, 1425, 465, 480, QT_TRANSLATE_NOOP("vireon::MainWindow", "播放"), true, true},
    {4, 620, 1500, 315, 330, QT_TRANSLATE_NOOP("vireon::MainWindow", "停止"), false, true},
    {1, 1000, 1500, 345, 345, QT_TRANSLATE_NOOP("vireon::MainWindow", "上一首"), true, true},
    {5, 1440, 1500, 345, 345, QT_TRANSLATE_NOOP("vireon::MainWindow", "下一首"), true, true},
    {0, 1800, 1500, 345, 345, QT_TRANSLATE_NOOP("vireon::MainWindow", "静音"), false, true},
};

} // namespace vireon
