// SPDX-License-Identifier: GPL-3.0-or-later
// The playlist window's ways of adding rows: the add menu, dropped files and
// folders, and the rows a folder scan or an import hands over.
#include "playlist/PlaylistWindow.h"

#include "core/Logging.h"

#include "list/FolderScanner.h"
#include "list/LocalFileName.h"
#include "list/MediaRow.h"
#include "list/PathNames.h"
#include "platform/dialogs/Dialogs.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QtDebug>

namespace vireon {

namespace {

// A name in the legacy code page comes percent-encoded from the file manager
// and is decoded through the code page (list/LocalFileName.h).
QStringList LocalPaths(const QMimeData *data, const CodePage &codePage) {
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls())
        if (const QString path = LocalPathOfUrl(url, codePage); !path.isEmpty())
            paths.append(path);
    return paths;
}

} // namespace

void PlaylistWindow::mnuAdds_Click(int Index) {
    if (!m_dialogs)
        return;
    switch (Index) {
    case 0:
        AddMediaFile(m_dialogs->getOpenFileName(this, tr("添加单个音乐文件"), MediaFileFilterText()));
        break;
    case 1: {
        const QString folder = m_dialogs->BrowseForFolder(this, tr("添加目录"));
        if (!folder.isEmpty())
            m_scanner->scanFolder(folder);
        break;
    }
    case 2: {
        const QString host = m_libraryHost.isEmpty() ? QStringLiteral("music.example.com") : m_libraryHost;
        const QString answer = m_dialogs->getText(
            this, tr("添加URL"), tr("输入一个要打开的URL\r\n例如：http://%1/music/demo.mp3").arg(host));
        if (answer.isEmpty())
            return;
        AddPlaylistRow(static_cast<int16_t>(m_playlist.ItemCount()), MediaTitleOf(answer), QString(),
                       QStringLiteral("00:00"), answer, false);
        break;
    }
    default:
        break;
    }
}

bool PlaylistWindow::addingRows() const { return m_scanner->busy(); }

void PlaylistWindow::appendRows(const QList<ListRow> &rows) {
    // A batch in one step: row by row, the view would lay itself out again
    // for every one of 10,000 rows. A full list takes the rest of the walk
    // too, only to count what it refuses.
    appendRowsAtOnce(rows);
}

void PlaylistWindow::reportRowsNotAdded() {
    const qsizetype refused = std::exchange(m_rowsNotAdded, 0);
    if (refused == 0)
        return;
    qCWarning(lcPlaylist).noquote()
        << QStringLiteral("the playlist holds %1 rows, the most it can; %2 rows were not added")
               .arg(MaxListRows)
               .arg(refused);
    if (m_dialogs)
        m_dialogs->inform(this, tr("播放列表最多 %1 行，%2 个文件没有添加").arg(MaxListRows).arg(refused));
}

void PlaylistWindow::addDropped(const QStringList &paths) {
    // In the order dropped: a file as the add-file command adds it, a folder
    // as the add-folder command walks it.
    QList<ListRow> files;
    for (const QString &path : paths) {
        if (LocalEntryOf(path, m_codePage) == LocalEntry::Folder) {
            m_scanner->addEntries(std::exchange(files, {}));
            m_scanner->scanFolder(path);
        } else {
            files.append({QString(), QString(), QString(), path});
        }
    }
    m_scanner->addEntries(files);
}

void PlaylistWindow::addLocations(const QList<Location> &locations, bool start) {
    const int first = m_playlist.ItemCount();
    QList<ListRow> entries;
    for (const Location &l : locations) {
        switch (l.kind) {
        case Location::Kind::Entry:
            entries.append({QString(), QString(), QString(), l.path});
            break;
        case Location::Kind::Folder:
            m_scanner->addEntries(std::exchange(entries, {}));
            m_scanner->scanFolder(l.path);
            break;
        case Location::Kind::ListFile: {
            ImportedList list;
            if (readListFile(l.path, list))
                entries += list.entries;
            else
                qCWarning(lcPlaylist).noquote() << QStringLiteral("cannot read the list %1").arg(l.path);
            break;
        }
        }
    }
    m_scanner->addEntries(entries);
    if (start)
        m_startWhenAdded = first;
    if (!m_scanner->busy())
        startFirstAdded();
}

// Once the rows of addLocations are in: their first row starts.
void PlaylistWindow::startFirstAdded() {
    reportRowsNotAdded();
    const int row = std::exchange(m_startWhenAdded, -1);
    if (row >= 0 && row < m_playlist.ItemCount())
        Q_EMIT rowActivated(row);
}

void PlaylistWindow::dragEnterEvent(QDragEnterEvent *event) {
    if (!LocalPaths(event->mimeData(), m_codePage).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void PlaylistWindow::dropEvent(QDropEvent *event) {
    const QStringList paths = LocalPaths(event->mimeData(), m_codePage);
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    addDropped(paths);
}

} // namespace vireon
