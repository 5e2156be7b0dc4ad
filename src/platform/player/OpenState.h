// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vireon::openstate {

// The open states the players report besides MediaPlayer::MediaOpen (13);
// the program only compares with 13, the others tell observers what changed.
constexpr int Closed = 0;   // nothing open: never loaded, ended, stopped or failed
constexpr int Opening = 12; // a new media is being opened

} // namespace vireon::openstate
