// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "core/PinyinMatch.h"
#include "core/SharedState.h"
#include "list/AutosaveTimer.h"
#include "list/ListExchange.h"
#include "list/ListFile.h"
#include "platform/ListControl.h"
#include "playlist/PlaylistInterface.h"

#include <QHash>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

class QLineEdit;
class QMenu;

namespace vireon {

class Dialogs;
class FolderScanner;
class ListFilePrefetch;
class ListFileWriter;
class PictureElement;
class SecondaryFrame;
class Skin;
class Transport;

// The popup menus of the hidden PopupMenus form that the playlist window shows and
// whose commands it runs; each item's index is its command.
struct ListMenus {
    QMenu *adds = nullptr;  // "添加": file, folder, URL
    QMenu *dels = nullptr;  // "删除": selected, duplicates, failed, all
    QMenu *sorts = nullptr; // "排序": default, random, reversed, by artist, by title
    QMenu *modes = nullptr; // "模式": the five play modes
    QMenu *same = nullptr;  // "同步": export, import
};

// The playlist window: the list control's columns, its rows and colours, and
// the list file, read at the load, written two seconds after the last change
// of the rows and at shutdown.
class PlaylistWindow : public QWidget, public ICustomDraw {
    Q_OBJECT
public:
    // listFilePath: default.lst in the program home. A row added with its
    // play flag is started by the transport.
    PlaylistWindow(SharedState &state, Transport &transport, ListControl &playlist, QString listFilePath,
                   CodePage codePage, const Skin &skin, QWidget *mainWindow);
    // Waits for an autosave in flight; hands the list's view back to the list.
    ~PlaylistWindow() override;

    // Places the window under the main window, defines the columns, reads the
    // list file and shows the window.
    void Load();

    // Appends one row and returns its index, or -1 when the list is full.
    // Line breaks become spaces and double quotes leave the title and the
    // artist, so the row stays one line of the list file. playNow starts it.
    int AddPlaylistRow(int16_t number, const QString &title, const QString &artist, const QString &time,
                       const QString &path, bool playNow);

    // Reads the list file into rows in one pass. False when there is no file
    // or it cannot be opened.
    bool LoadPlaylistFile();

    // A read of the list file already under way (started at start-up, kept
    // alive by the caller until the load): the load takes its rows instead
    // of reading the file again.
    void setPrefetch(ListFilePrefetch *prefetch) { m_prefetch = prefetch; }
    // The timer the autosave waits on, instead of the window's own QTimer.
    void setAutosaveTimer(AutosaveTimer &timer);

    // Writes every row to the list file now, after an autosave in flight,
    // replacing the file whole. Before the load has finished nothing was
    // read, so nothing is written and true is returned.
    bool SavePlaylistFile(QString *errorText = nullptr);

    // Appends a row for a file: title and artist from its tags, else the file
    // name and no artist. playNow starts it (a file handed over from outside).
    void AddMediaFile(const QString &path, bool playNow = false);

    ListControl &playlist() { return m_playlist; }

    // True once LoadPlaylistFile has finished.
    bool isLoaded() const { return m_loaded; }

    bool CustomDraw(int ItemIndex, int ColumnIndex, quint32 &BackColor, quint32 &ForeColor) override;

    // The menus' commands and the dialogs they ask. libraryHost names the
    // library site of the URL example.
    void setMenus(const ListMenus &menus, Dialogs &dialogs, const QString &libraryHost = QString());

    // The user activated a row: unless the list is empty or the lyric editor
    // is open, rowActivated asks for the row to be started. LyricOffset
    // becomes 0 in every case.
    void ItemActivate(int row);

    // The menu commands, by item index; an index outside a menu does nothing.
    void mnuAdds_Click(int Index);
    void mnuDels_Click(int Index);
    void mnuSorts_Click(int Index);
    void mnuModes_Click(int Index);
    void mnuSame_Click(int Index);
    // A release on a menu-bar item: the left button pops up the item's menu
    // left-aligned just below it.
    void menuItemReleased(int Index, Qt::MouseButton Button);

    // What the command line or a second start names, in its order: files
    // and addresses as the add-file command adds them, folders walked as the
    // add-folder command walks them, list files imported as "下载列表"
    // imports them. With start, the first new row then starts as an
    // activated row does.
    struct Location {
        enum class Kind { Entry, Folder, ListFile };
        Kind kind;
        QString path;
    };
    void addLocations(const QList<Location> &locations, bool start);

    // Rows for dropped or imported files, folders and addresses are made off
    // the UI thread; true while some are still on their way.
    bool addingRows() const;
    FolderScanner &scanner() { return *m_scanner; }
    // The menu bar's five items menuItem(0..4) and the skin's frame around the list.
    QList<PictureElement *> menuBarItems() const;
    SecondaryFrame &frame() { return *m_frame; }
    // The right-click menu of the list: add, delete, sort and mode.
    QMenu *contextMenu() const { return m_contextMenu.get(); }

Q_SIGNALS:
    // Start this row (the playback layer's one start).
    void rowActivated(int row);
    // Every row queued by a folder scan, a drop or an import has been added.
    void rowsAdded();

public:
    // The autosave waits this long after the last change of the rows.
    static constexpr int AutosaveDelayMs = 2000;

    // Delete and Ctrl+F, in every window of the player.
    void removeSelectedRows();
    void startFilter();
    void endFilter();
    bool filtering() const;
    QLineEdit *filterBox() const { return m_filterBox; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rowsEdited();
    void wireKeys();
    void placeFilterBox();
    void applyFilter(const QString &typed);
    // The rows become the old rows `order`; the transport is told, so the
    // current and the playing row follow theirs.
    void arrangeRows(const QList<int> &order);
    void appendRows(const QList<ListRow> &rows);
    // Appends rows in one step, as many as there is room for; returns how
    // many, or -1 when the list filled up.
    int appendRowsAtOnce(const QList<ListRow> &rows);
    void addDropped(const QStringList &paths);
    void exportList();
    void importList();
    // The entries of an M3U, M3U8 or PLS file; false when it cannot be read.
    bool readListFile(const QString &name, ImportedList &list);
    void startFirstAdded();
    // Says once how many rows a full list refused while rows were added.
    void reportRowsNotAdded();
    QMenu *menuOf(int index) const;
    void autosave();
    QList<ListRow> rows() const;
    QByteArray encodedRows();

    SharedState &m_state;
    Transport &m_transport;
    ListControl &m_playlist;
    const CodePage m_codePage;
    QWidget *const m_mainWindow;
    std::unique_ptr<ListFileWriter> m_writer;
    ListFilePrefetch *m_prefetch = nullptr;
    QtAutosaveTimer m_ownAutosaveTimer;
    AutosaveTimer *m_autosaveTimer = &m_ownAutosaveTimer;
    bool m_loading = false;
    bool m_loaded = false;

    ListMenus m_menus;
    Dialogs *m_dialogs = nullptr;
    QString m_libraryHost;
    std::unique_ptr<FolderScanner> m_scanner;
    SecondaryFrame *m_frame; // a child: made first, so the skin lies under the content
    std::unique_ptr<QMenu> m_contextMenu;
    std::mt19937_64 m_random{std::random_device{}()};
    QString m_encodingNote;       // the last reason the file was not written in the code page
    int m_startWhenAdded = -1;    // the first row of addLocations, to start once added
    qsizetype m_rowsNotAdded = 0; // refused for a full list since the adding began
    QLineEdit *m_filterBox = nullptr;
    QHash<QString, TypedForms> m_typedForms; // the filter's readings of each row's text, made once
};

} // namespace vireon
