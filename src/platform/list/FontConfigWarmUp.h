// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <future>

namespace vireon {

// fontconfig's set-up (its configuration files and font caches, about 5 ms)
// comes before the first text any window measures. Started before the
// QApplication, it runs beside the application's own set-up; wait for it
// before the first window is made, and before the process ends.
//
// The configuration it makes current has one rule added: a font that
// fontconfig says not to hint ("hinting" false; the WenQuanYi packages say so
// of their fonts, DejaVu of its smallest sizes) gets the hint style "none".
// GTK reads "hinting", Qt reads only the hint style, and so Qt ran the
// auto-hinter over fonts packaged to be drawn without: a CJK font's
// auto-hinter reads a hundred reference glyphs spread over the whole file,
// 2.5 MiB of it held for the life of the process.
std::future<void> StartFontConfigWarmUp();

} // namespace vireon
