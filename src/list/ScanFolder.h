// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"

#include <QString>
#include <atomic>
#include <functional>

namespace vireon {

// The add-folder command's walk: hands AddMediaFile the path of every media
// file of the folder and its sub-folders, in three passes (see WalkPass):
// every WMA file of the tree, then every MP3, then every file of the other
// audio formats. Within a pass the entries of a folder come in name order
// (letter case aside), a sub-folder walked where it stands among them.
// Entries whose names begin with "." (hidden) are skipped, folders and files
// alike; a folder reached again through a link, or a link loop, is entered
// once (by its device and inode). A folder given with or without its
// trailing "/" is walked alike; a missing or unreadable folder adds nothing.
// Names that are not UTF-8 are decoded through the code page (see
// LocalFileName.h). cancel, set from another thread, ends the walk early.
void ScanMediaFolder(const QString &folder, const std::function<void(const QString &path)> &AddMediaFile,
                     const std::atomic_bool *cancel = nullptr, const CodePage &codePage = CodePage());

} // namespace vireon
