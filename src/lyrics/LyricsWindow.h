// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "core/SharedState.h"
#include "lyrics/LrcLookup.h"
#include "lyrics/LyricStore.h"
#include "lyrics/LyricsInterface.h"

#include <QTimer>
#include <QWidget>
#include <functional>

namespace vireon {

class Downloads;
class LyricEditorBox;
class LyricTextBox;
class LyricsLoader;
class MediaPlayer;
class PictureElement;
class SecondaryFrame;
class Shell;
class Skin;
class TrackTags;

struct LyricsSettings {
    QString programHome;
    QString lyricsHost; // host[:port] of the lyric search service; empty: not set
    // Where the lyric search's result page is kept (a throw-away page, so a
    // cache folder); empty: the program home.
    QString cacheFolder = {};
    QString lrclib = {};   // LRCLIB's base address, asked when lyricsHost is empty; empty: off
    QString homePage = {}; // the maker's home page, named to LRCLIB; empty: the project's
};

// The lyrics window: the block of lines around the current one (linesBox), the
// current line in blue (currentLineBox, which also takes the offset keys) and the
// lyric editor (editorBox). The playback monitor runs its lyric step on every
// tick; between ticks a single-shot timer runs it when the next line is due.
class LyricsWindow : public QWidget, public LyricsInterface {
    Q_OBJECT
public:
    // tags: the playing track's own tags. monitorRunning: whether the
    // playback monitor follows a track; the editor opens only then.
    LyricsWindow(SharedState &state, MediaPlayer &player, const TrackTags &tags,
                 std::function<bool()> monitorRunning, LyricsSettings settings, CodePage codePage,
                 Downloads &downloads, Shell &shell, const Skin &skin, QWidget *mainWindow);
    ~LyricsWindow() override;

    // LyricsInterface
    QWidget *window() override { return this; }
    bool editorOpen() const override;
    void hideEditor() override;
    void lyricStep(double clock) override;
    void trackStarted() override;

    // The first showing places the window at the right of the main window.
    void setVisible(bool visible) override;
    void Load();

    // Handlers, also reached by tests.
    void OffsetKey(int key); // key down in currentLineBox
    void OpenEditor();       // double-click on currentLineBox
    void StampCurrentLine(); // F5 in editorBox
    void SaveEditor();       // double-click on editorBox

    LyricTextBox *linesBox() const { return m_linesBox; }
    LyricTextBox *currentLineBox() const { return m_currentLineBox; }
    LyricEditorBox *editorBox() const { return m_editorBox; }
    PictureElement *closeButton() const;
    SecondaryFrame &frame() { return *m_frame; }
    LyricStore &store() { return m_store; }
    // Where a save of the editor goes; "" until the editor was opened.
    QString saveTarget() const { return m_saveTarget; }
    QString loadedPath() const;
    bool lineTimerActive() const { return m_lineTimer.isActive(); }

protected:
    void hideEvent(QHideEvent *) override;

private:
    void buildControls();
    // After each layout of the frame: currentLineBox over the current line of linesBox.
    void placeCurrentLine();
    void rebuildPage();
    void lyricsLoaded();
    void showStatus(const QString &text);
    void armLineTimer(double clock);
    void lineDue();
    LyricsQuery query() const;
    // The artist and album of the playing track.
    QPair<QString, QString> trackTags() const;
    // A track without lyrics: the editor starts from its title and artist.
    QString newLyricsText(const LyricsQuery &q) const;

    SharedState &m_state;
    MediaPlayer &m_player;
    std::function<bool()> m_monitorRunning;
    LyricsSettings m_settings;
    CodePage m_codePage;
    Shell &m_shell;
    LyricStore m_store;
    LyricsLoader *m_loader = nullptr;
    SecondaryFrame *m_frame; // a child: made first, so the skin lies under the texts

    LyricTextBox *m_linesBox = nullptr;
    LyricTextBox *m_currentLineBox = nullptr;
    LyricEditorBox *m_editorBox = nullptr;

    QTimer m_lineTimer;
    QString m_saveTarget;
    bool m_loadedOnce = false;  // the window's first showing placed it
    bool m_laidOutOnce = false; // the first lyrics gave the standard layout
    bool m_statusShown = false; // a download's outcome stands in the current line box
    const TrackTags &m_tags;
};

} // namespace vireon
