#include "platform/player/LibraryPreload.h"

#include <QFile>
#include <QJsonArray>

#include <dlfcn.h>

namespace vireon {

QStringList PreloadListOf(const QJsonObject &moduleMetaData) {
    QStringList libraries;
    const QJsonArray names =
        moduleMetaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("preload")).toArray();
    for (const QJsonValue &name : names)
        if (name.isString() && !name.toString().isEmpty())
            libraries.append(name.toString());
    return libraries;
}

int PreloadLibraries(const QStringList &libraries) {
    int loaded = 0;
    for (const QString &library : libraries) {
        // RTLD_NOW: a library that only works inside the module's whole tree
        // fails here, at once, instead of at its first call. The handle is
        // kept open for good: the module that needs it is never unloaded.
        if (dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL))
            ++loaded;
        else
            dlerror(); // read, so that no later caller takes it for its own
    }
    return loaded;
}

} // namespace vireon
