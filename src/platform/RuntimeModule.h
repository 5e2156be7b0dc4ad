// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's run-time modules (player, browser, downloads): files beside
// the executable, loaded on first use and never unloaded, because the
// objects they make live until the end.

#include <QCoreApplication>
#include <QPluginLoader>
#include <QString>

#include <memory>

namespace vireon {

// fileName in the executable's own folder.
inline QString ModuleBesideProgram(const QString &fileName) {
    return QCoreApplication::applicationDirPath() + u'/' + fileName;
}

// A loader that keeps its module loaded to the end.
inline std::unique_ptr<QPluginLoader> KeptModuleLoader(const QString &path) {
    auto loader = std::make_unique<QPluginLoader>(path);
    loader->setLoadHints(QLibrary::PreventUnloadHint);
    return loader;
}

// The module's interface once the loader has loaded it (on whatever thread);
// nullptr, with the reason in *error, when it did not load or is a module of
// another kind (kind: "player", "browser", ...). The plugin object is made
// here, so this runs on the UI thread.
template <class Interface>
Interface *ModuleInterface(QPluginLoader &loader, const char *kind, QString *error) {
    if (!loader.isLoaded()) {
        *error = loader.errorString();
        return nullptr;
    }
    auto *module = qobject_cast<Interface *>(loader.instance());
    if (!module)
        *error = QStringLiteral("%1 is not a %2 module").arg(loader.fileName(), QLatin1StringView(kind));
    return module;
}

} // namespace vireon
