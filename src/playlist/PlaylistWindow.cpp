// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlist/PlaylistWindow.h"

#include "core/Logging.h"
#include "core/Twips.h"
#include "list/FolderScanner.h"
#include "list/ListFileRead.h"
#include "list/ListFileWriter.h"
#include "list/MediaRow.h"
#include "list/PathNames.h"
#include "list/RowColours.h"
#include "platform/picture/PictureElement.h"
#include "playback/Transport.h"
#include "skin/PlaylistChromeWidgets.h"
#include "skin/SecondaryFrame.h"

#include <QMenu>
#include <QVBoxLayout>
#include <QtDebug>
#include <algorithm>
#include <cstdlib>

namespace vireon {

namespace {

constexpr double InitialWidthTwips = 4500;
constexpr double InitialHeightTwips = 7410;

struct ColumnDef {
    const char16_t *key;
    const char *caption; // the header, translated where shown
    int alignment;
    int width;
    bool flag5;
    bool flag6;
};

// The key of column 7 is spelled "filaname", as it always has been.
constexpr ColumnDef Columns[] = {
    {u"id", QT_TRANSLATE_NOOP("vireon::PlaylistWindow", "序号"), 2, 35, true, true},
    {u"l1", "", 2, 1, false, true},
    {u"title", QT_TRANSLATE_NOOP("vireon::PlaylistWindow", "歌名"), 0, 145, true, true},
    {u"l2", "", 2, 1, false, true},
    {u"artist", QT_TRANSLATE_NOOP("vireon::PlaylistWindow", "歌手"), 1, 50, true, true},
    {u"l3", "", 2, 1, false, true},
    {u"time", QT_TRANSLATE_NOOP("vireon::PlaylistWindow", "时间"), 2, 45, true, true},
    {u"filaname", "", 2, 0, true, false},
};

} // namespace

PlaylistWindow::PlaylistWindow(SharedState &state, Transport &transport, ListControl &playlist,
                               QString listFilePath, CodePage codePage, const Skin &skin, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), m_state(state), m_transport(transport),
      m_playlist(playlist), m_codePage(std::move(codePage)), m_mainWindow(mainWindow),
      m_writer(std::make_unique<ListFileWriter>(std::move(listFilePath))),
      m_scanner(std::make_unique<FolderScanner>(m_codePage)),
      m_frame(new SecondaryFrame(FrameKind::Playlist, *this, mainWindow, state, skin)),
      m_contextMenu(std::make_unique<QMenu>()) {
    resize(TwipsRect(0, 0, InitialWidthTwips, InitialHeightTwips).size());
    if (QWidget *view = m_playlist.widget()) {
        m_frame->setContent(view);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &at) {
            if (!m_contextMenu->isEmpty())
                m_contextMenu->popup(view->mapToGlobal(at));
        });
    }
    setAcceptDrops(true);
    const QList<PictureElement *> items = menuBarItems();
    for (int i = 0; i < items.size(); ++i)
        connect(items[i], &PictureElement::mouseUp, this,
                [this, i](Qt::MouseButton button, QPointF) { menuItemReleased(i, button); });
    connect(m_scanner.get(), &FolderScanner::rowsFound, this, &PlaylistWindow::appendRows);
    connect(m_scanner.get(), &FolderScanner::idle, this, &PlaylistWindow::rowsAdded);
    connect(m_scanner.get(), &FolderScanner::idle, this, &PlaylistWindow::startFirstAdded);
    connect(&m_playlist, &ListControl::ItemActivate, this, &PlaylistWindow::ItemActivate);
    setAutosaveTimer(m_ownAutosaveTimer);
    connect(&m_playlist, &ListControl::rowsEdited, this, &PlaylistWindow::rowsEdited);
    wireKeys();
}

QList<PictureElement *> PlaylistWindow::menuBarItems() const {
    QList<PictureElement *> items;
    if (PlaylistChromeWidgets *chrome = m_frame->chrome())
        for (int i = 0; i < 5; ++i)
            items.append(chrome->menuItem(i));
    return items;
}

PlaylistWindow::~PlaylistWindow() {
    // No row of a walk still under way can arrive at a window that is going.
    m_scanner.reset();
    // The list control outlives this window: it keeps its view and is asked
    // for no more colours by a window that is gone.
    m_playlist.setCustomDrawSink(nullptr);
    if (QWidget *view = m_playlist.widget())
        view->setParent(nullptr);
}

void PlaylistWindow::Load() {
    // Docked under the main window, as wide as it (borderless windows: the
    // outer size is the client size).
    m_frame->placeAtLoad();
    if (m_mainWindow) {
        const double left = PxToTwips(x());
        resize(TwipsRect(left, 0, PxToTwips(m_mainWindow->width()), PxToTwips(height())).size());
    }

    m_playlist.setRedraw(false);
    for (const ColumnDef &c : Columns)
        m_playlist.AddColumn(QString::fromUtf16(c.key), tr(c.caption), c.alignment, c.width, c.flag5,
                             c.flag6);
    m_playlist.setCustomDrawEnabled(true);
    m_playlist.setCustomDrawSink(this);
    m_playlist.setRedraw(true);

    LoadPlaylistFile();
    show();
}

int PlaylistWindow::AddPlaylistRow(int16_t number, const QString &title, const QString &artist,
                                   const QString &time, const QString &path, bool playNow) {
    if (m_playlist.ItemCount() >= MaxListRows) {
        qCWarning(lcPlaylist).noquote()
            << QStringLiteral("the playlist holds %1 rows, the most it can; not adding %2")
                   .arg(MaxListRows)
                   .arg(path);
        return -1;
    }
    if (IsOverlongPath(path)) {
        qCWarning(lcPlaylist).noquote() << QStringLiteral("a path or address of %1 characters is not added "
                                                          "(at most %2 bytes): %3...")
                                               .arg(path.size())
                                               .arg(MaxPathBytes)
                                               .arg(path.left(80));
        return -1;
    }
    if (HasLineBreak(path)) {
        qCWarning(lcPlaylist).noquote() << QStringLiteral(
            "a file whose name holds a line break is not added (the list file cannot keep it)");
        return -1;
    }
    const ListRow row = CleanListRow({title, artist, time, path});
    const int index = m_playlist.AddItem();
    m_playlist.setCellText(index, Column::Number, QString::number(number) + u'.');
    m_playlist.setCellText(index, Column::Title, row.title);
    m_playlist.setCellText(index, Column::Artist, row.artist);
    m_playlist.setCellText(index, Column::Time, row.time);
    m_playlist.setCellText(index, Column::Path, row.path);

    if (playNow)
        m_transport.startAddedRow(index);
    return index;
}

int PlaylistWindow::appendRowsAtOnce(const QList<ListRow> &rows) {
    const int room = std::max(0, MaxListRows - m_playlist.ItemCount());
    QList<ListRow> taken;
    taken.reserve(std::min<qsizetype>(rows.size(), room));
    qsizetype overlong = 0, full = 0;
    for (const ListRow &row : rows) {
        // The same refusals as AddPlaylistRow's, for a whole batch at once.
        if (IsOverlongPath(row.path)) {
            ++overlong;
            continue;
        }
        if (HasLineBreak(row.path)) // FolderScanner leaves them out, and says so
            continue;
        if (taken.size() >= room) {
            ++full;
            continue;
        }
        taken.append(CleanListRow(row));
    }
    const qsizetype added = taken.size();
    // Numbered as AddMediaFile numbers a row: the count before it plus one.
    if (added > 0)
        m_playlist.AddListRows(std::move(taken), static_cast<int16_t>(m_playlist.ItemCount() + 1));
    if (overlong > 0)
        qCWarning(lcPlaylist).noquote()
            << QStringLiteral("%1 paths or addresses longer than %2 bytes were not added")
                   .arg(overlong)
                   .arg(MaxPathBytes);
    // Said once, when the adding is done (reportRowsNotAdded).
    m_rowsNotAdded += full;
    return full > 0 ? -1 : static_cast<int>(added);
}

bool PlaylistWindow::LoadPlaylistFile() {
    m_loading = true;
    const QString &path = m_writer->path();
    std::optional<ListFileRead> read;
    // The read started at start-up holds every row: it serves an empty list.
    if (m_prefetch && m_prefetch->path() == path && m_playlist.ItemCount() == 0)
        read = m_prefetch->take();
    m_prefetch = nullptr;
    if (!read)
        read = ReadListFile(path, m_codePage, MaxListRows - m_playlist.ItemCount());
    switch (read->outcome) {
    case ListFileRead::Outcome::Absent:
        break;
    case ListFileRead::Outcome::Unreadable:
        m_writer->rememberDiskFile(read->before);
        qCWarning(lcPlaylist).noquote() << QStringLiteral("%1 cannot be read: %2").arg(path, read->error);
        m_writer->keepBackupBeforeFirstWrite();
        break;
    case ListFileRead::Outcome::Read:
        m_writer->rememberDiskFile(read->before);
        // One pass, one batch: no event can meet a half-filled list. The rows
        // go in as read, numbered from 0 as the load always has.
        m_playlist.AddListRows(std::move(read->content.rows), 0);
        if (!read->content.whole) {
            qCWarning(lcPlaylist).noquote()
                << QStringLiteral("%1 was not read whole; it is kept as %2 before it is next written")
                       .arg(path, m_writer->backupPath());
            m_writer->keepBackupBeforeFirstWrite();
        }
        break;
    }
    m_loading = false;
    m_loaded = true;
    return read->outcome == ListFileRead::Outcome::Read;
}

void PlaylistWindow::setAutosaveTimer(AutosaveTimer &timer) {
    if (m_autosaveTimer != &timer) {
        m_autosaveTimer->disconnect(this);
        m_autosaveTimer->stop();
    }
    m_autosaveTimer = &timer;
    connect(m_autosaveTimer, &AutosaveTimer::timeout, this, &PlaylistWindow::autosave, Qt::UniqueConnection);
}

bool PlaylistWindow::SavePlaylistFile(QString *errorText) {
    m_autosaveTimer->stop();
    if (!m_loaded)
        return true;
    return m_writer->writeNow(encodedRows(), errorText);
}

void PlaylistWindow::AddMediaFile(const QString &path, bool playNow) {
    if (path.isEmpty())
        return;
    const ListRow row = MediaFileRow(path, m_codePage);
    AddPlaylistRow(static_cast<int16_t>(m_playlist.ItemCount() + 1), row.title, row.artist, row.time,
                   row.path, playNow);
}

bool PlaylistWindow::CustomDraw(int ItemIndex, int ColumnIndex, quint32 &BackColor, quint32 &ForeColor) {
    // Column 0's number is served by the list itself: writing it here would
    // only make the list paint again.
    ApplyRowColours(m_playlist.ItemState(ItemIndex), m_playlist.ItemFlag(ItemIndex), ItemIndex, ColumnIndex,
                    BackColor, ForeColor);
    return true;
}

void PlaylistWindow::rowsEdited() {
    // The load's own rows are what the file already holds.
    if (m_loading || !m_loaded)
        return;
    // Due two seconds after the first change not yet on disk: edits that keep
    // coming must not hold the write back.
    if (!m_autosaveTimer->isActive())
        m_autosaveTimer->start(AutosaveDelayMs);
}

void PlaylistWindow::autosave() {
    // Built here on the UI thread, written on the writer's worker.
    m_writer->writeLater(encodedRows());
}

// The rows as the list file holds them. Why the file is not in the code page
// (a row it cannot hold) is said once, not at every autosave.
QByteArray PlaylistWindow::encodedRows() {
    QString why;
    QByteArray bytes = EncodeListFile(rows(), m_codePage, &why);
    if (!why.isEmpty() && why != m_encodingNote)
        qCWarning(lcPlaylist).noquote() << why;
    m_encodingNote = why;
    return bytes;
}

QList<ListRow> PlaylistWindow::rows() const {
    QList<ListRow> out;
    const int count = m_playlist.ItemCount();
    out.reserve(count);
    for (int r = 0; r < count; ++r)
        out.append({m_playlist.CellText(r, Column::Title), m_playlist.CellText(r, Column::Artist),
                    m_playlist.CellText(r, Column::Time), m_playlist.CellText(r, Column::Path)});
    return out;
}

} // namespace vireon
