// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"

#include "list/LocalFileName.h"

#include "app/Composition.h"
#include "app/Translations.h"
#include "desktop/WindowRaise.h"
#include "platform/list/FontConfigWarmUp.h"
#include "platform/session/CommandLineHelp.h"
#include "platform/session/ProgramHome.h"
#include "platform/session/Settings.h"
#include "platform/session/SingleInstance.h"
#include "platform/session/StartupOptions.h"
#include "platform/session/UnixSignalWatcher.h"

#include <QApplication>
#include <QDir>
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
    // Before the QApplication, so --help and bad usage need no display; Qt's
    // own options stay in argv for it.
    // A file name in the legacy code page is decoded through it, as the walk
    // and drops do, and found again by its bytes (list/LocalFileName.h).
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << DecodeFileName(QByteArrayView(argv[i]), CodePage());
    const StartupOptions options = ParseCommandLine(args);
    // The interface's language: [ui] language=, else the locale's, where the
    // C/POSIX locale (and none at all) keeps the program's own Chinese.
    const auto languageOf = [](const Settings &settings) {
        return ChooseUiLanguage(settings.language, MessagesLocaleName());
    };
    if (options.action != StartupOptions::Action::Run || !options.error.isEmpty()) {
        // Help, version and bad usage: a bare core application carries the
        // translation (an installed one needs an application object), and the
        // line is read again so that its complaint is in that language too.
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        InstallTranslations(core, languageOf(ReadSettings(ResolveConfigPath(options))), MessagesLocaleName());
        return ExitStatusBeforeStart(ParseCommandLine(args)).value_or(0);
    }

    PrepareEnvironment();
    const std::future<void> fonts = StartFontConfigWarmUp();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vireon"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vireon"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vireon"));
    // Read before anything speaks: the settings choose the language.
    const Settings settings = ReadSettings(ResolveConfigPath(options));
    InstallTranslations(app, languageOf(settings), MessagesLocaleName());

    const OpenRequest request = ResolveOpenRequest(options, QDir::currentPath());
    for (const QString &problem : request.problems)
        std::fprintf(stderr, "vireon: %s\n", qUtf8Printable(problem));
    const QString home = ResolveProgramHome(options);

    // A second start hands its command line to the running one and ends.
    auto instance = std::make_unique<SingleInstance>(home);
    if (!instance->tryBecomePrimary())
        return instance->handOver(options.rest) && request.problems.isEmpty() ? 0 : 1;

    fonts.wait(); // the first window's text is measured with its rules
    Composition vireon(home, settings);
    MainWindow &main = vireon.main();

    // Logout and termination signals run the same shutdown as the close
    // button, so no rows are lost; only they report a failure on stderr.
    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::quitRequested, &main,
                     [&main] { main.Shutdown(MainWindow::CloseReason::Session); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &main,
                     [&main](QSessionManager &) { main.Shutdown(MainWindow::CloseReason::Session); });
    QObject::connect(&main, &MainWindow::shutdownFinished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    QObject::connect(instance.get(), &SingleInstance::openRequested, &main,
                     [&vireon](const OpenRequest &handed) { vireon.open(handed); });
    // A bare second start is the user looking for the player: bring it back.
    QObject::connect(instance.get(), &SingleInstance::raiseRequested, &main, [&main] { BringToFront(main); });
    vireon.show();
    vireon.open(request);
    const int status = app.exec();
    // A quit that came another way still saves; a list that could not be
    // written is a failure the caller (a session manager, a script) hears of.
    const bool saved = main.Shutdown(MainWindow::CloseReason::Session);
    // The list is on disk: a new start may take over at once, even while the
    // player is still being taken down.
    instance.reset();
    return status != 0 ? status : saved ? 0 : 1;
}

} // namespace vireon
