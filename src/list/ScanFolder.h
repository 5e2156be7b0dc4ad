#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <set>
#include <utility>

namespace vireon {

// What one pass of a folder walk has seen.
struct FolderWalk {
    // The (device, inode) of every folder entered, so a folder reached again
    // through a link, or a link loop, is entered once.
    std::set<std::pair<quint64, quint64>> entered;
    // Set from another thread to end the walk early.
    const std::atomic_bool *cancel = nullptr;
};

// Hands AddMediaFile the path of every file of the folder and its sub-folders
// whose name matches the pattern, in walk order: the entries of a folder in
// name order, a sub-folder walked where it stands among them. Entries whose
// names begin with "." (hidden) are skipped, folders and files alike. A
// folder given with or without its trailing "/" is walked alike; a missing
// or unreadable folder adds nothing.
void ScanFolder(const QString &folder, const QString &pattern,
                const std::function<void(const QString &path)> &AddMediaFile, FolderWalk &walk);

// The add-folder command's walk: every WMA file of the tree, then every MP3.
void ScanMediaFolder(const QString &folder, const std::function<void(const QString &path)> &AddMediaFile,
                     const std::atomic_bool *cancel = nullptr);

} // namespace vireon
