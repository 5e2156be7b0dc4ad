// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/ScanFolder.h"

#include "list/LocalFileName.h"
#include "mediainfo/MediaKind.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vireon {

namespace {

using FolderId = std::pair<dev_t, ino_t>;

// One listing of each folder serves all three passes: each keeps its own
// files in walk order, and they are handed over pass after pass. The walk
// works on descriptors and the names' own bytes, so a folder whose name is
// not UTF-8 is entered like any other.
class Walk {
public:
    Walk(const CodePage &codePage, const std::atomic_bool *cancel) : m_codePage(codePage), m_cancel(cancel) {}

    void folder(int fd, const QString &path);
    const std::array<QStringList, WalkPassCount> &passes() const { return m_passes; }
    bool enter(const struct stat &st) { return m_entered.insert({st.st_dev, st.st_ino}).second; }

private:
    struct Entry {
        QByteArray bytes;
        QString name;
        QString folded; // the name, letter case aside: the sort's key
        unsigned char type;
    };
    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }

    const CodePage &m_codePage;
    const std::atomic_bool *m_cancel;
    std::set<FolderId> m_entered;
    std::array<QStringList, WalkPassCount> m_passes;
};

void Walk::folder(int fd, const QString &path) {
    DIR *dir = fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<Entry> entries;
    while (const dirent *e = readdir(dir)) {
        if (e->d_name[0] == '.') // hidden, and "." and ".."
            continue;
        const QByteArray bytes(e->d_name);
        QString name = DecodeFileName(bytes, m_codePage);
        QString folded = name.toCaseFolded();
        entries.push_back({bytes, std::move(name), std::move(folded), e->d_type});
    }
    // The file system's own order is arbitrary; name order is what users see
    // in a file manager, letter case aside. Folded once per name: a
    // comparison that folds as it goes costs a third of a 10,000-file walk.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.folded != b.folded ? a.folded < b.folded : a.name < b.name;
    });
    const int at = dirfd(dir);
    for (const Entry &e : entries) {
        if (cancelled())
            break;
        // The listing says what most entries are; a look-up of each would
        // cost as much as reading its tags. A link is what it points to.
        bool isFolder = e.type == DT_DIR;
        struct stat st {};
        const bool known = e.type != DT_LNK && e.type != DT_UNKNOWN;
        if (!known || isFolder) {
            if (::fstatat(at, e.bytes.constData(), &st, 0) != 0)
                continue;
            isFolder = S_ISDIR(st.st_mode);
        }
        if (isFolder) {
            if (!enter(st))
                continue;
            const int child = ::openat(at, e.bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (child >= 0)
                folder(child, path + e.name + u'/');
        } else if (const std::optional<WalkPass> pass = WalkPassOf(e.name)) {
            m_passes[int(*pass)].append(path + e.name);
        }
    }
    closedir(dir);
}

} // namespace

void ScanMediaFolder(const QString &folder, const std::function<void(const QString &path)> &AddMediaFile,
                     const std::atomic_bool *cancel, const CodePage &codePage) {
    if (folder.isEmpty())
        return;
    const QString root = folder.endsWith(u'/') ? folder : folder + u'/';
    const int fd = ::open(LocalFileName(root, codePage).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    Walk walk(codePage, cancel);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    walk.enter(st);
    walk.folder(fd, root);
    for (const QStringList &pass : walk.passes())
        for (const QString &path : pass) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return;
            AddMediaFile(path);
        }
}

} // namespace vireon
