#include "list/ScanFolder.h"

#include "list/Wildcard.h"
#include "list/FileFinder.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>

namespace vireon {

namespace {

bool Cancelled(const FolderWalk &walk) { return walk.cancel && walk.cancel->load(std::memory_order_relaxed); }

void Walk(const QString &folder, const QString &pattern, const std::function<void(const QString &)> &add,
          FolderWalk &walk) {
    // Every sub-folder is walked, so the listing is of every entry; the
    // pattern picks the files.
    FileFinder finder;
    for (QString name = finder.Find(folder + u'*', false); !name.isEmpty() && !Cancelled(walk);
         name = finder.FindNext()) {
        if (name.startsWith(u'.'))
            continue;
        if (finder.isDirectory()) {
            const FindData &entry = finder.findData();
            if (walk.entered.insert({entry.device, entry.inode}).second)
                Walk(folder + name + u'/', pattern, add, walk);
        } else if (MatchesWildcard(pattern, name)) {
            add(folder + name);
        }
    }
}

} // namespace

void ScanFolder(const QString &folder, const QString &pattern,
                const std::function<void(const QString &path)> &AddMediaFile, FolderWalk &walk) {
    if (folder.isEmpty())
        return;
    const QString root = folder.endsWith(u'/') ? folder : folder + u'/';
    // The same identity as the finder's records give.
    struct statx s {};
    if (statx(AT_FDCWD, QFile::encodeName(root).constData(), 0, STATX_TYPE | STATX_INO, &s) != 0 ||
        !S_ISDIR(s.stx_mode))
        return;
    walk.entered.insert({quint64(s.stx_dev_major) << 32 | s.stx_dev_minor, quint64(s.stx_ino)});
    Walk(root, pattern, AddMediaFile, walk);
}

void ScanMediaFolder(const QString &folder, const std::function<void(const QString &path)> &AddMediaFile,
                     const std::atomic_bool *cancel) {
    for (const char16_t *pattern : {u"*.wma", u"*.mp3"}) {
        FolderWalk walk;
        walk.cancel = cancel;
        ScanFolder(folder, QString::fromUtf16(pattern), AddMediaFile, walk);
    }
}

} // namespace vireon
