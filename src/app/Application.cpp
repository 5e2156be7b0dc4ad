#include "app/Application.h"

#include "app/Composition.h"
#include "platform/session/ProgramHome.h"
#include "platform/session/Settings.h"
#include "platform/session/SingleInstance.h"
#include "platform/session/StartupOptions.h"
#include "platform/session/UnixSignalWatcher.h"

#include <QApplication>
#include <QSessionManager>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace vireon {

namespace {

// Docked windows must be placed by the program, which Wayland does not allow:
// use XWayland when an X display is there. Qt WebEngine needs its sandbox off
// only when running as root (tests, CI).
//
// No shared OpenGL context is asked for while there is no browser module:
// Qt makes it at start-up, which loads the GL stack (under a software
// renderer about 100 ms and 55 MiB) for nothing.
void PrepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace

int RunApplication(int argc, char **argv) {
    PrepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vireon"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vireon"));

    const StartupOptions options = ParseCommandLine(app.arguments().mid(1));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "vireon: %s\n", options.error.toLocal8Bit().constData());
        return 2;
    }
    const QString home = ResolveProgramHome(options);

    // A second start hands its command line to the running one and ends.
    auto instance = std::make_unique<SingleInstance>(home);
    if (!instance->tryBecomePrimary()) {
        instance->handOver(options.rest);
        return 0;
    }

    const Settings settings = ReadSettings(ResolveConfigPath(options));
    Composition vireon(home, settings);
    frmMain &main = vireon.main();

    // Logout and termination signals run the same shutdown as the close
    // button, so no rows are lost; only they report a failure on stderr.
    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::quitRequested, &main,
                     [&main] { main.Shutdown(frmMain::CloseReason::Session); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &main,
                     [&main](QSessionManager &) { main.Shutdown(frmMain::CloseReason::Session); });
    QObject::connect(&main, &frmMain::shutdownFinished, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    vireon.show();
    const int status = app.exec();
    // A quit that came another way still saves; a list that could not be
    // written is a failure the caller (a session manager, a script) hears of.
    const bool saved = main.Shutdown(frmMain::CloseReason::Session);
    // The list is on disk: a new start may take over at once, even while the
    // player is still being taken down.
    instance.reset();
    return status != 0 ? status : saved ? 0 : 1;
}

} // namespace vireon
