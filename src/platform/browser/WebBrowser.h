// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vireon {

// What the library window needs of an embedded web browser. One real
// backend (Qt WebEngine, in a run-time module) and a scripted fake for
// tests. Pages never raise dialogs (script alerts, confirms, prompts, file
// choosers, certificate questions: certificate errors are refused).
class WebBrowser : public QObject {
    Q_OBJECT
public:
    // The document's ready state; only Complete documents are read.
    enum class ReadyState { Uninitialized = 0, Loading = 1, Loaded = 2, Interactive = 3, Complete = 4 };

    using QObject::QObject;
    ~WebBrowser() override = default;

    // The widget that shows the pages; owned by the browser.
    virtual QWidget *view() = 0;

    virtual void Navigate(const QUrl &url) = 0;
    // A page of our own; baseUrl is its address (about:blank for none).
    virtual void showPage(const QString &html, const QUrl &baseUrl) = 0;
    // The agent every request of the browser's pages names from now on
    // (empty: the browser's own). Only for pages of our own that ask a web
    // service, which wants to know who asks; a site keeps the browser's.
    virtual void setUserAgent(const QString &agent) = 0;
    virtual ReadyState readyState() const = 0;
    // The address of the document shown.
    virtual QUrl url() const = 0;

    // Takes the song a page hands over, in one call to the page so that a
    // song is never taken twice: the first DIV in document order (tag name
    // compared in upper case) whose text holds "<>" and that has no such DIV
    // inside it; its text is returned and set to "". Nothing is read or
    // changed unless the document is complete and its origin (as the page's
    // script sees it, "http://host[:port]") is one of origins. done gets the
    // text, or nothing; it is called later, from the event loop, and not at
    // all once the browser is gone.
    using TakeDone = std::function<void(std::optional<QString>)>;
    virtual void takeHandOver(const QStringList &origins, TakeDone done) = 0;

Q_SIGNALS:
    void loadStarted();
    void loadFinished(bool ok);
    // The document's title changed (a page of our own says so that it has
    // something to hand over).
    void titleChanged(const QString &title);
    // The page asked to close its window: granted, the browser now shows an
    // empty page.
    void windowClosed();
};

// The entry point of a run-time browser module (Qt WebEngine lives in one,
// so the executable starts without it).
class BrowserModule {
public:
    virtual ~BrowserModule() = default;
    // A new browser whose view is a child of parent; delete it before the
    // QApplication goes.
    virtual std::unique_ptr<WebBrowser> createBrowser(QWidget *parent) = 0;
};

} // namespace vireon

#define VireonBrowserModule_iid "org.vireon.BrowserModule/1.0"
Q_DECLARE_INTERFACE(vireon::BrowserModule, VireonBrowserModule_iid)
