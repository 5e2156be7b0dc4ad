// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

namespace vireon {

// File names are bytes. Most are UTF-8, but old Chinese archives, CDs and
// folders unzipped from Windows carry names in the legacy code page (GBK).
// Such a name is shown and kept decoded through the code page, as a program
// of that system showed it, and turned back into its bytes where the file is
// opened. A name that is neither is decoded with U+FFFD and cannot be opened.

// The text of one name (no "/") or a path read from the file system as bytes.
QString DecodeFileName(QByteArrayView bytes, const CodePage &codePage);

// The bytes that name path on this machine: its UTF-8 spelling when that
// exists (one lstat), else component by component the code page's spelling
// where only that exists. A path that names nothing either way keeps its
// UTF-8 spelling, so the caller's error is the usual "no such file".
QByteArray LocalFileName(const QString &path, const CodePage &codePage);

// What a local path names, after links, found through LocalFileName.
enum class LocalEntry { Missing, File, Folder, Other };
LocalEntry LocalEntryOf(const QString &path, const CodePage &codePage);

// A local path from a file URI whose path may carry percent-encoded bytes
// that are not UTF-8 ("file:///music/%B8%E8.mp3", as file managers send a
// GBK name). Empty for anything that is not a local file URI.
QString LocalPathOfUrl(const QUrl &url, const CodePage &codePage);

} // namespace vireon
