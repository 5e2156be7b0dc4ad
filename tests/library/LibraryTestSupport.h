// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeWebBrowser.h"
#include "core/SharedState.h"
#include "library/LibraryWindow.h"
#include "platform/browser/BrowserLoader.h"
#include "skin/Skin.h"

#include <QList>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace vireon {

// The library window on the scripted browser (loaded through the module
// loader as the real one is), with the songs it hands over recorded.
struct FakeLibrary {
    explicit FakeLibrary(const QString &host = QStringLiteral("music.example:8080"), RadioSource radio = {})
        : loader(QStringLiteral(VIREON_FAKE_BROWSER_MODULE)),
          net(
              state, host, CodePage(), loader, [this](const HandOverSong &s) { songs << s; }, skin, &main,
              std::move(radio)) {
        main.setGeometry(100, 200, 300, 128);
    }
    // Opens the window as the first reference does and waits for the browser.
    FakeWebBrowser &open() {
        QSignalSpy ready(&net, &LibraryWindow::browserReady);
        net.show();
        if (!net.browser())
            ready.wait(5000);
        return browser();
    }
    FakeWebBrowser &browser() { return *qobject_cast<FakeWebBrowser *>(net.browser()); }
    // One tick of the poll, and the page's answer.
    void tick() {
        net.pollPage();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QWidget main;
    SharedState state;
    BrowserLoader loader;
    Skin skin;
    QList<HandOverSong> songs;
    LibraryWindow net;
};

} // namespace vireon
