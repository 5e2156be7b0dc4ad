#pragma once

#include "FakeWebBrowser.h"
#include "core/SharedState.h"
#include "library/frmNet.h"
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
    explicit FakeLibrary(const QString &host = QStringLiteral("music.example:8080"))
        : loader(QStringLiteral(VIREON_FAKE_BROWSER_MODULE)),
          net(
              state, host, CodePage(), loader, [this](const HandOverSong &s) { songs << s; }, skin, &main) {
        main.setGeometry(100, 200, 300, 128);
    }
    // Opens the window as the first reference does and waits for the browser.
    FakeWebBrowser &open() {
        QSignalSpy ready(&net, &frmNet::browserReady);
        net.show();
        if (!net.webNet())
            ready.wait(5000);
        return browser();
    }
    FakeWebBrowser &browser() { return *qobject_cast<FakeWebBrowser *>(net.webNet()); }
    // One tick of the poll, and the page's answer.
    void tick() {
        net.Timer1_Timer();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QWidget main;
    SharedState state;
    BrowserLoader loader;
    Skin skin;
    QList<HandOverSong> songs;
    frmNet net;
};

} // namespace vireon
