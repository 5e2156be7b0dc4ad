#pragma once

#include <QJsonObject>
#include <QStringList>

namespace vireon {

// A module that links a library with a deep dependency tree (libmpv brings
// some 220) is relocated against the whole tree at once: every symbol each of
// those libraries needs is looked up through all of them. Loaded one by one,
// leaves first, each library is resolved against its own dependencies only
// (measured: libmpv's tree in ~80 ms instead of ~105). The module's own load
// then finds them in place.

// The libraries a module's metadata names under "preload", in load order.
QStringList PreloadListOf(const QJsonObject &moduleMetaData);

// Loads each library (a file name the dynamic loader looks up, or a path),
// every symbol resolved now, and never unloads it. A library that cannot be
// loaded on its own (missing, or using a symbol it does not link against, as
// libtheoraenc does) is skipped: the module's own load brings it in its usual way. Returns how many
// were loaded.
int PreloadLibraries(const QStringList &libraries);

} // namespace vireon
