#pragma once

#include "core/SharedState.h"
#include "playlist/PlaylistWindow.h"
#include "core/CodePage.h"
#include "platform/ListControl.h"
#include "playlist/ListFile.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace vireon {

class ListFileWriter;
class Transport;

// The playlist window: the list control's columns, its rows and colours, and
// the list file, read at the load, written two seconds after the last change
// of the rows and at shutdown.
class frmList : public QWidget, public ICustomDraw {
    Q_OBJECT
public:
    // listFilePath: default.lst in the program home. A row added with its
    // play flag is started by the transport.
    frmList(SharedState &state, Transport &transport, ListControl &playlist, QString listFilePath,
            CodePage codePage, QWidget *mainWindow);
    // Waits for an autosave in flight; hands the list's view back to the list.
    ~frmList() override;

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

    // Rows have moved: PlayingRow follows the row that carries the playing mark.
    void RowsChanged();

    // The autosave waits this long after the last change of the rows.
    static constexpr int AutosaveDelayMs = 2000;

private:
    void rowsEdited();
    void autosave();
    QList<ListRow> rows() const;

    SharedState &m_state;
    Transport &m_transport;
    ListControl &m_playlist;
    const CodePage m_codePage;
    QWidget *const m_mainWindow;
    std::unique_ptr<ListFileWriter> m_writer;
    QTimer m_autosaveTimer;
    bool m_loading = false;
    bool m_loaded = false;
};

} // namespace vireon
