// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CodeFolder.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace vireon {

// For code in the program itself the C library names the file as the
// program was started (a bare "vireon-cli" found on PATH): the kernel's link
// names it whole.
QString FolderOfCode(const void *address) {
    Dl_info info{};
    if (dladdr(address, &info) != 0 && info.dli_fname && QByteArrayView(info.dli_fname).endsWith(".so"))
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace vireon
