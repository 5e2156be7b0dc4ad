// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"
#include "library/HandOver.h"
#include "library/LibraryInterface.h"
#include "library/RadioDirectory.h"

#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace vireon {

class BrowserLoader;
class BrowserModule;
class PictureElement;
class SecondaryFrame;
class Skin;
class WebBrowser;
struct SharedState;

// The online library window: the library site's pages in an embedded
// browser, polled every three seconds for a song the page hands over.
class LibraryWindow : public QWidget, public LibraryInterface {
    Q_OBJECT
public:
    // Appends the song as a playlist row ("00:00", its address as the path),
    // started at once when playNow.
    using AddSong = std::function<void(const HandOverSong &song)>;

    // libraryHost: host[:port] of the library site, empty: not set. The skin
    // gives the frame (its pieces, title-bar drag, snap, close button).
    // radio: the radio directory the built-in start page searches while no
    // library host is set (off: the window says which settings to fill).
    LibraryWindow(SharedState &state, const QString &libraryHost, CodePage codePage, BrowserLoader &browsers,
                  AddSong addSong, const Skin &skin, QWidget *mainWindow, RadioSource radio = {});
    ~LibraryWindow() override;

    QWidget *window() override { return this; }
    void search(const QString &text) override;

    // The first reference: placement beside the main window, Docked(2), the
    // start page, the poll. Showing the window runs it too.
    void Load();
    bool isLoaded() const { return m_loaded; }
    // Stops the poll; the next reference loads the window again.
    void Unload();

    // The browser once its module is there, else nullptr.
    WebBrowser *browser() const { return m_browser.get(); }
    QTimer &pollTimer() { return m_pollTimer; }
    PictureElement &closeButton() const;
    SecondaryFrame &frame() const { return *m_frame; }
    // The page shown, or to be shown once the browser is there.
    void Navigate(const QUrl &url);
    // The poll, on each tick of pollTimer.
    void pollPage();

Q_SIGNALS:
    // The browser is there and placed (or could not be loaded).
    void browserReady();
    void browserFailed(const QString &reason);

protected:
    void showEvent(QShowEvent *) override;
    // Keys typed into the page are the page's (see browserLoaded).
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *) override;

private:
    void init(const Skin &skin);
    void browserLoaded(BrowserModule *module);
    void browserMissing(const QString &reason);
    // The page shown while no library host is set: the radio directory, or
    // what to set.
    void showOwnPage();
    bool showsRadio() const { return m_host.isEmpty() && m_radio.enabled; }
    void handOverTaken(const std::optional<QString> &text);

    SharedState &m_state;
    const QString m_host;
    const CodePage m_codePage;
    const RadioSource m_radio;
    // The station name the radio directory searches for.
    QString m_radioName;
    BrowserLoader &m_browsers;
    AddSong m_addSong;
    QWidget *m_main;

    std::unique_ptr<WebBrowser> m_browser;
    // What the browser shows first once it is there.
    QUrl m_pending;
    QTimer m_pollTimer;
    SecondaryFrame *m_frame = nullptr;
    QLabel *m_missing = nullptr;
    bool m_loaded = false;
    bool m_taking = false;
};

} // namespace vireon
